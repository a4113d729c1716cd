#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "conversion/conversion_testing.h"

namespace {

using conversion_testing::ConversionTest;
using conversion_testing::kSmallDictionary;
using conversion_testing::Utf8;

class CompositionRenderTest : public ConversionTest {
 protected:
  void SetUp() override { OpenFixture(kSmallDictionary); }

  // The composition line after typing and the keys: n Space, r Left.
  std::string Line(const char* typed, const std::string& keys, int width, int capacity = 256) {
    composition.Clear();
    Type(typed);
    for (char key : keys) {
      if (key == 'r') composition.ResetCandidateWalk();
      composition.NextCandidate();
    }
    char line[300];
    std::memset(line, 'Z', sizeof line);
    composition.Render(line, width, capacity);
    EXPECT_EQ(line[capacity], 'Z') << typed << ": written past the capacity";
    return Utf8(line);
  }
};

TEST_F(CompositionRenderTest, KanaOrCandidateWithTheEndMark) {
  EXPECT_EQ(Line("", "", 40), "_");
  EXPECT_EQ(Line("k", "", 40), "k_");
  EXPECT_EQ(Line("kanj", "", 40), "かんj_");
  EXPECT_EQ(Line("kanji", "nr", 40), "感じ_");   // 感 of かん, span 2 over か ん じ
  EXPECT_EQ(Line("kanji", "nrn", 40), "缶じ_");  // the entry's second candidate likewise
  EXPECT_EQ(Line("kanji", "nn", 40), "感じ_");   // 感じ of かんじ, second of five
}

TEST_F(CompositionRenderTest, TransformShowsInsteadOfTheCandidate) {
  Line("kana", "", 40);
  composition.SetTransform(9);  // Tab: katakana
  char line[64];
  composition.Render(line, 40, sizeof line);
  EXPECT_EQ(Utf8(line), "カナ_");

  Line("kanji", "n", 40);
  composition.SetTransform(9);
  composition.Render(line, 40, sizeof line);
  EXPECT_EQ(Utf8(line), "カンジ_");
}

// かんじ has 漢字, 感じ, 幹事, 監事, 莞爾 (4 bytes each); from the third on the page shows.
TEST_F(CompositionRenderTest, CandidatePagesFitTheWidth) {
  struct PageCase {
    const char* keys;
    int width;
    const char* page;
  };
  const PageCase cases[] = {
      {"nnn", 40, " 漢字 感じ(幹事)監事 莞爾 "},
      {"nnn", 12, "(幹事)監事 "},  // 漢字 and 感じ leave 2 cells: 幹事 starts a page
      {"nnn", 11, "(幹事)"},       // 感じ needs 7 cells, finds 6: a page each
      {"nnn", 0, "(幹事)"},        // every candidate needs a page of its own
      {"nnn", 6, "(幹事)"},
      {"nnn", -5, "(幹事)"},       // a negative width counts as 0
      {"nnnn", 12, " 幹事(監事)"},
      {"nnnnn", 40, " 漢字 感じ 幹事 監事(莞爾)"},
  };
  for (const PageCase& c : cases) {
    EXPECT_EQ(Line("kanji", c.keys, c.width), c.page) << c.keys << " at width " << c.width;
  }
}

TEST_F(CompositionRenderTest, PageHidesTheKanaAfterTheSpan) {
  EXPECT_EQ(Line("kanji", "nrnn", 40), " 感 缶(間)");  // 間 of かん; じ does not show
}

// A line longer than the destination keeps its longest whole prefix; nothing follows a cut.
TEST_F(CompositionRenderTest, SmallDestinationCutsAtACharacterBoundary) {
  struct CutCase {
    const char* typed;
    const char* keys;
    int capacity;
    const char* line;
  };
  const CutCase cases[] = {
      {"kanj", "", 7, "かんj_"},
      {"kanj", "", 6, "かんj"},  // the end mark is lost
      {"kanj", "", 4, "か"},     // ん is cut: no "_" in the free byte
      {"kanji", "n", 5, "漢字"},
      {"kanji", "nnn", 11, " 漢字 感じ"},
      {"kanji", "nnn", 10, " 漢字 感"},  // じ is cut: no "(" in the free byte
      {"kanji", "nnn", 1, ""},
  };
  for (const CutCase& c : cases) {
    EXPECT_EQ(Line(c.typed, c.keys, 40, c.capacity), c.line) << c.typed << " in " << c.capacity;
  }
}

}  // namespace
