#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "conversion/conversion_testing.h"

namespace {

using conversion_testing::ConversionTest;
using conversion_testing::kSmallDictionary;
using conversion_testing::Utf8;

class CommitsTest : public ConversionTest {
 protected:
  void SetUp() override { OpenFixture(kSmallDictionary); }

  void Convert(const char* typed, int spaces) {
    Type(typed);
    for (int i = 0; i < spaces; ++i) ASSERT_EQ(composition.NextCandidate(), 1) << typed;
  }

  char line[256] = {};
};

TEST_F(CommitsTest, CommitCandidateTakesItsSpanAndLeavesTheRest) {
  Convert("kanji", 1);
  composition.ResetCandidateWalk();
  ASSERT_EQ(composition.NextCandidate(), 1);  // 感 for かん, span 2 of 3
  composition.CommitCandidate(line, sizeof line);
  EXPECT_EQ(Utf8(line), "感");
  EXPECT_EQ(Kana(), "じ");
  EXPECT_EQ(composition.count, 1);
  EXPECT_EQ(composition.span, 0);
  EXPECT_EQ(composition.HasCandidate(), 0);
  EXPECT_EQ(composition.prefixes.count, 0);
}

TEST_F(CommitsTest, CommitAllWritesTheCandidateAndTheRestOrAllTheKana) {
  Convert("kaku", 3);  // 書 for かk
  composition.CommitAll(line, sizeof line);
  EXPECT_EQ(Utf8(line), "書く");
  EXPECT_EQ(composition.HasComposition(), 0);
  EXPECT_EQ(composition.HasCandidate(), 0);

  Type("kank");
  composition.CommitAll(line, sizeof line);
  EXPECT_EQ(Utf8(line), "かんk");
  EXPECT_EQ(composition.HasComposition(), 0);
}

TEST_F(CommitsTest, CommitFirstSegmentLeavesTheRestForTheNextConversion) {
  Type("kanji");
  composition.CommitFirstSegment(line, sizeof line);
  EXPECT_EQ(Utf8(line), "か");
  EXPECT_EQ(Kana(), "んじ");

  // A candidate showing (書 of かk over か か ん じ) ends with the commit: the next Space
  // converts the rest afresh instead of going on with the old walk.
  composition.Clear();
  Convert("kakanji", 1);
  ASSERT_EQ(Current(), "書/1");
  composition.CommitFirstSegment(line, sizeof line);
  EXPECT_EQ(Utf8(line), "か");
  EXPECT_EQ(composition.HasCandidate(), 0);
  ASSERT_EQ(composition.NextCandidate(), 1);
  EXPECT_EQ(Current(), "漢字/3");
}

TEST_F(CommitsTest, WithoutADestinationTheCommitStillHappens) {
  Convert("kanji", 1);
  composition.ResetCandidateWalk();
  ASSERT_EQ(composition.NextCandidate(), 1);
  composition.CommitCandidate(nullptr, 0);
  EXPECT_EQ(Kana(), "じ");
  composition.CommitFirstSegment(nullptr, 0);
  EXPECT_EQ(composition.HasComposition(), 0);
  Type("ka");
  composition.CommitAll(nullptr, 0);
  EXPECT_EQ(composition.HasComposition(), 0);
}

// A destination too small keeps the longest prefix cut at a character boundary, and nothing
// follows a cut even where a single byte would still fit.
TEST_F(CommitsTest, SmallDestinationKeepsTheLongestWholePrefix) {
  struct CutCase {
    const char* typed;
    int spaces;
    char pending;  // typed after the conversion, shown behind the candidate
    int capacity;
    const char* result;
  };
  const CutCase cases[] = {
      {"kaku", 3, 0, 5, "書く"},
      {"kaku", 3, 0, 4, "書"},
      {"kaku", 3, 0, 2, ""},
      {"kanji", 1, 'k', 6, "漢字k"},
      {"kanji", 1, 'k', 5, "漢字"},
      {"kanji", 1, 'k', 4, "漢"},  // 字 is cut: the k must not slip into the free byte
      {"kank", 0, 0, 4, "か"},
  };
  for (const CutCase& c : cases) {
    composition.Clear();
    Convert(c.typed, c.spaces);
    if (c.pending != 0) composition.AddChar(c.pending);
    char small[16];
    std::memset(small, 'Z', sizeof small);
    composition.ResultText(small, c.capacity);
    EXPECT_EQ(Utf8(small), c.result) << c.typed << " in " << c.capacity;
    EXPECT_EQ(small[c.capacity], 'Z') << c.typed << " in " << c.capacity;
  }

  composition.Clear();
  Convert("kanji", 1);
  char small[3];
  composition.CommitCandidate(small, sizeof small);
  EXPECT_EQ(Utf8(small), "漢");
  EXPECT_EQ(composition.HasComposition(), 0);
}

}  // namespace
