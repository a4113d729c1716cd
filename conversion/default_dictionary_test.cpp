// Conversions on the converted SKK-JISYO.L, each test on its own copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/conversion_testing.h"

namespace {

using conversion_testing::ConversionTest;
using conversion_testing::Sjis;
using conversion_testing::Utf8;
using Strings = std::vector<std::string>;

class DefaultDictionaryTest : public ConversionTest {
 protected:
  void SetUp() override { OpenDefault(); }

  // The candidates of a reading's line, read straight from the file.
  Strings FileCandidates(const std::string& reading) {
    std::string bytes = testing_files::ReadBytes(path);
    std::string key(1, '\n');
    key += Sjis(reading) + " /";
    size_t at = bytes.find(key);
    if (at == std::string::npos) return {};
    size_t end = bytes.find('\r', at + 1);
    Strings candidates;
    for (size_t from = at + key.size(); from < end;) {
      size_t slash = bytes.find('/', from);
      candidates.push_back(Utf8(bytes.substr(from, slash - from)));
      from = slash + 1;
    }
    return candidates;
  }

  std::string First(const char* typed) {
    composition.Clear();
    Type(typed);
    composition.NextCandidate();
    return Current();
  }
};

TEST_F(DefaultDictionaryTest, KanjiConvertsToKanjiFirst) {
  EXPECT_EQ(First("kanji"), "漢字/3");
  EXPECT_EQ(First("henkann"), "変換/4");
  EXPECT_EQ(First("nihongo"), "日本語/4");
}

TEST_F(DefaultDictionaryTest, KakuOffersKakuThenTheOkuriganaEntryWithKuFollowing) {
  Strings kaku = FileCandidates("かく");
  Strings kak = FileCandidates("かk");
  ASSERT_GT(kaku.size(), 10u);
  ASSERT_GT(kak.size(), 3u);
  ASSERT_EQ(kak.front(), "書");

  Type("kaku");
  Strings offered;
  std::string result;
  while (composition.NextCandidate()) {
    if (offered.size() == kaku.size()) result = Result();
    offered.push_back(Current());
  }
  Strings expected;
  for (const std::string& c : kaku) expected.push_back(c + "/2");
  for (const std::string& c : kak) expected.push_back(c + "/1");
  ASSERT_GT(offered.size(), expected.size());
  offered.resize(expected.size());
  EXPECT_EQ(offered, expected);
  EXPECT_EQ(result, "書く");
}

TEST_F(DefaultDictionaryTest, RightWidensAndLeftWalksToTheNextShorterReading) {
  Type("kanji");
  ASSERT_EQ(composition.NextCandidate(), 1);
  EXPECT_EQ(Current(), "漢字/3");
  composition.ResetCandidateWalk();  // Left: かんj
  composition.NextCandidate();
  EXPECT_EQ(Current(), FileCandidates("かんj").front() + "/2");
  composition.ResetCandidateWalk();  // Left: かん
  composition.NextCandidate();
  EXPECT_EQ(Current(), FileCandidates("かん").front() + "/2");
  composition.WidenSpan();  // Right: かんじ again
  composition.NextCandidate();
  EXPECT_EQ(Current(), "漢字/3");
}

TEST_F(DefaultDictionaryTest, LearnedCandidateComesFirstInTheFileAndAfterAReopen) {
  Strings before = FileCandidates("かんじ");
  ASSERT_GE(before.size(), 3u);
  Type("kanji");
  for (int i = 0; i < 3; ++i) ASSERT_EQ(composition.NextCandidate(), 1);
  composition.LearnCandidate();
  composition.CommitAll(nullptr, 0);

  Strings after = before;
  after.erase(after.begin() + 2);
  after.insert(after.begin(), before[2]);
  EXPECT_EQ(FileCandidates("かんじ"), after);
  EXPECT_EQ(First("kanji"), before[2] + "/3");
  composition.Clear();
  Reopen();
  EXPECT_EQ(First("kanji"), before[2] + "/3");
}

TEST_F(DefaultDictionaryTest, RegisteredWordIsOfferedByTheNextConversion) {
  ASSERT_TRUE(FileCandidates("はなぼえ").empty());
  Type("hanaboe");
  EXPECT_EQ(composition.RegisterWord(Sjis("花簿絵").c_str()), 1);
  composition.Clear();
  EXPECT_EQ(First("hanaboe"), "花簿絵/4");
  EXPECT_EQ(FileCandidates("はなぼえ"), Strings({"花簿絵"}));
}

}  // namespace
