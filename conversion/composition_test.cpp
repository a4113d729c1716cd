// The edits of the typed text that end a conversion, on the composition the program uses.
#include "conversion/composition.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "conversion/conversion_testing.h"

namespace {

using conversion_testing::ConversionTest;
using conversion_testing::kSmallDictionary;
using conversion_testing::Sjis;
using conversion_testing::Utf8;

void Type(Composition& composition, const std::string& keys) {
  for (char key : keys) composition.AddChar(static_cast<unsigned char>(key));
}

TEST(CompositionTest, TheProgramWideCompositionStartsEmpty) {
  EXPECT_EQ(TheComposition.HasComposition(), 0);
  EXPECT_EQ(TheComposition.mode, TransformMode::None);
  EXPECT_EQ(TheComposition.dictionary, nullptr);
  EXPECT_EQ(TheComposition.candidate, nullptr);
}

class CompositionEditsTest : public ConversionTest {
 protected:
  void SetUp() override { OpenFixture(kSmallDictionary); }
};

TEST_F(CompositionEditsTest, BackSpaceAndClearEndTheConversion) {
  Type("kanji");
  ASSERT_EQ(composition.NextCandidate(), 1);
  composition.BackSpace();
  EXPECT_EQ(composition.HasCandidate(), 0);
  EXPECT_EQ(composition.prefixes.count, 0);
  EXPECT_EQ(Kana(), "かん");

  ASSERT_EQ(composition.NextCandidate(), 1);  // 感 of かん, afresh
  EXPECT_EQ(Current(), "感/2");
  composition.SetTransform(9);
  composition.Clear();
  EXPECT_EQ(composition.HasComposition(), 0);
  EXPECT_EQ(composition.HasCandidate(), 0);
  EXPECT_EQ(composition.prefixes.count, 0);
  EXPECT_EQ(composition.mode, TransformMode::Katakana) << "Clear keeps the mode";
}

TEST(CompositionTest, SwitchingTheTransformOffEndsTheConversion) {
  int fake = 0;
  Composition composition;
  Type(composition, "ka");
  composition.span = 1;
  composition.entryIndex = 5;
  composition.ordinal = 2;
  composition.entry = reinterpret_cast<DictEntry*>(&fake);
  composition.candidate = reinterpret_cast<Candidate*>(&fake);

  composition.SetTransform(9);  // choosing a mode leaves the candidate in place
  EXPECT_EQ(composition.candidate, reinterpret_cast<Candidate*>(&fake));
  composition.SetTransform(0);
  EXPECT_EQ(composition.mode, TransformMode::None);
  EXPECT_EQ(composition.entryIndex, 0);
  EXPECT_EQ(composition.ordinal, 0u);
  EXPECT_EQ(composition.entry, nullptr);
  EXPECT_EQ(composition.candidate, nullptr);
  EXPECT_EQ(composition.span, 1);
  char kana[16];
  composition.KanaText(0, kana, sizeof kana);
  EXPECT_EQ(Utf8(kana), "か") << "the readings stay";

  Composition empty;
  empty.entryIndex = 5;
  empty.SetTransform(21);  // falls back to no transform without touching the conversion
  EXPECT_EQ(empty.mode, TransformMode::None);
  EXPECT_EQ(empty.entryIndex, 5);
}

TEST(CompositionTest, CommitTransformWritesTheTextAndEmptiesTheComposition) {
  Composition composition;
  Type(composition, "kanak");
  composition.SetTransform(9);
  char text[256];
  composition.CommitTransform(text, sizeof text);
  EXPECT_EQ(std::string(text), Sjis("カナk"));
  EXPECT_EQ(composition.HasComposition(), 0);
  EXPECT_EQ(composition.mode, TransformMode::None);

  Type(composition, "ka");  // no transform on: the empty text, and still cleared
  std::strcpy(text, "old");
  composition.CommitTransform(text, sizeof text);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(composition.HasComposition(), 0);
}

}  // namespace
