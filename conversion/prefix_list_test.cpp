#include "conversion/prefix_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "conversion/composition.h"
#include "conversion/conversion_testing.h"

namespace {

using conversion_testing::Utf8;

// The prefixes as "reading/span", in list order.
std::vector<std::string> Prefixes(const std::string& typed) {
  Composition composition;
  for (char c : typed) composition.AddChar(c);
  composition.prefixes.Build(composition);
  std::vector<std::string> out;
  for (int i = 0;; ++i) {
    auto* prefix = static_cast<ReadingPrefix*>(composition.prefixes.Nth(i));
    if (prefix == nullptr) break;
    out.push_back(Utf8(prefix->reading) + "/" + std::to_string(prefix->span));
  }
  return out;
}

struct PrefixCase {
  const char* typed;
  std::vector<std::string> expected;
};

TEST(PrefixListTest, LongestFirstWithAnOkuriganaVariantBeforeEachShorterSpan) {
  const PrefixCase cases[] = {
      {"kanji", {"かんじ/3", "かんj/2", "かん/2", "かn/1", "か/1"}},
      {"katta", {"かった/3", "かっt/2", "かっ/2", "かt/1", "か/1"}},
      {"ka", {"か/1"}},
      {"", {}},
      {"kaKu", {"かく/2", "かK/1", "か/1"}},  // the letter as typed
      {"kyakka", {"きゃっか/3", "きゃっk/2", "きゃっ/2", "きゃk/1", "きゃ/1"}},
  };
  for (const PrefixCase& c : cases) EXPECT_EQ(Prefixes(c.typed), c.expected) << c.typed;
}

// The walk relies on strictly descending byte order, also with symbols and digits typed.
TEST(PrefixListTest, ReadingsDescendStrictly) {
  for (const char* typed : {"kanji", "nn'a1-,kyoukasho", "sshikkari"}) {
    Composition composition;
    for (const char* c = typed; *c != 0; ++c) composition.AddChar(*c);
    composition.prefixes.Build(composition);
    EXPECT_EQ(composition.prefixes.count, 2 * composition.count - 1) << typed;
    for (int i = 1; i < composition.prefixes.count; ++i) {
      auto* before = static_cast<ReadingPrefix*>(composition.prefixes.Nth(i - 1));
      auto* after = static_cast<ReadingPrefix*>(composition.prefixes.Nth(i));
      EXPECT_GT(std::strcmp(before->reading, after->reading), 0) << typed << " at " << i;
    }
  }
}

TEST(PrefixListTest, RebuildReplacesTheListAndRewindsTheCursor) {
  Composition composition;
  for (char c : std::string("kanji")) composition.AddChar(c);
  composition.prefixes.Build(composition);
  composition.prefixes.cursor = 3;
  composition.BackSpace();  // leaves かん
  composition.prefixes.Build(composition);
  EXPECT_EQ(composition.prefixes.count, 3);
  EXPECT_EQ(composition.prefixes.cursor, 0);
  EXPECT_EQ(Utf8(static_cast<ReadingPrefix*>(composition.prefixes.Nth(0))->reading), "かん");
}

}  // namespace
