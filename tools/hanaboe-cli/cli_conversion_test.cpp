// hanaboe-cli driving conversions on a small dictionary of the test's own: candidates, pages,
// the walk, commits, learning and registration as the tool shows them, and what the file holds
// afterwards. On the default dictionary (the converted SKK-JISYO.L) only what any release of
// it keeps is checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/dictionary_testing.h"
#include "tools/hanaboe-cli/cli_testing.h"

namespace {

using cli_testing::CliRun;
using cli_testing::Last;
using cli_testing::Lines;
using cli_testing::Members;
using cli_testing::Quoted;
using cli_testing::RunCli;
using cli_testing::Sjis;

// One block each for か, は and へ, in file order. かんじ has enough candidates for several
// pages; かk is the okurigana reading that typed kaku meets after かく.
const std::vector<std::string> kFixture = {
    ";; hanaboe-cli conversion fixture",
    "かk /書/描/",
    "かく /核/各/",
    "かんじ /漢字/幹事/監事/感じ/寛治/莞爾/完爾/完治/官寺/換字/冠辞/完児/",
    "はな /花/鼻/",
    "へんかん /変換/返還/",
};

// Writes the fixture as a dictionary file and answers its path.
std::string WriteFixture(const testing_files::TempDir& dir, const std::string& name) {
  std::string path = dir.File(name);
  testing_files::WriteBytes(path, dictionary_testing::SjisLines(kFixture));
  return path;
}

// The answers to script run with --dict path, each line's members.
std::vector<std::map<std::string, std::string>> RunOn(const std::string& path,
                                                      const std::string& script,
                                                      std::vector<std::string> args = {}) {
  args.insert(args.begin(), {"--dict", path});
  CliRun run = RunCli(args, script);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::map<std::string, std::string>> answers;
  for (const std::string& line : Lines(run.out)) answers.push_back(Members(line));
  return answers;
}

class CliConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    path = WriteFixture(dir, "fixture.dic");
    original = testing_files::ReadBytes(path);
  }

  std::vector<std::map<std::string, std::string>> Run(const std::string& script,
                                                      std::vector<std::string> args = {}) {
    return RunOn(path, script, std::move(args));
  }

  testing_files::TempDir dir;
  std::string path;
  std::string original;  // the fixture's bytes before the test
};

TEST_F(CliConversion, TypedKanjiOffersItsCandidatesInFileOrder) {
  auto answers = Run("type kanji\nnext\nnext\nnext\nprev\ncommit-all\n");
  ASSERT_EQ(answers.size(), 6u);
  EXPECT_EQ(answers[1]["result"], "1");
  EXPECT_EQ(answers[1]["candidate"], Quoted("漢字"));
  EXPECT_EQ(answers[1]["render"], Quoted("漢字_"));
  EXPECT_EQ(answers[1]["span"], "3");
  EXPECT_EQ(answers[1]["ordinal"], "1");
  EXPECT_EQ(answers[2]["candidate"], Quoted("幹事"));
  // From the third candidate on the line shows a page of the list.
  EXPECT_EQ(answers[3]["render"], Quoted(" 漢字 幹事(監事)感じ 寛治 莞爾 完爾 "));
  EXPECT_EQ(answers[3]["ordinal"], "3");
  EXPECT_EQ(answers[4]["candidate"], Quoted("幹事"));
  EXPECT_EQ(answers[4]["ordinal"], "2");
  EXPECT_EQ(answers[5]["committed"], Quoted("幹事"));
  EXPECT_EQ(answers[5]["kana"], Quoted(""));
  EXPECT_EQ(answers[5]["candidate"], "null");
}

TEST_F(CliConversion, TheWidthIsSignedAndClampedAndRenderChangesIt) {
  const std::string kWholeList = " 漢字 幹事(監事)感じ 寛治 莞爾 完爾 完治 官寺 換字 冠辞 完児 ";
  struct Case {
    std::string width;
    std::string page;  // at the third candidate of かんじ
  };
  const std::vector<Case> cases = {
      {"40", " 漢字 幹事(監事)感じ 寛治 莞爾 完爾 "},
      {"+0012", "(監事)感じ "},
      {"6", "(監事)"},
      {"-1", "(監事)"},  // a negative width counts as 0
      {"-99999999999", "(監事)"},
      {"4294967302", kWholeList},  // clamped to 2147483647, not wrapped round to 6
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run("type kanji\nnext\nnext\nnext\n", {"--width", c.width}).back()["render"], Quoted(c.page))
        << c.width;
  }
  auto answers = Run("type kanji\nnext\nnext\nnext\nrender 12\nrender -0\nrender 2147483648\n");
  ASSERT_EQ(answers.size(), 7u);
  EXPECT_EQ(answers[4]["render"], Quoted("(監事)感じ "));
  EXPECT_EQ(answers[5]["render"], Quoted("(監事)"));
  EXPECT_EQ(answers[6]["render"], Quoted(kWholeList));
}

TEST_F(CliConversion, OkuriganaReadingsAndTheWalk) {
  auto answers = Run("type kaku\nnext\nreset\nnext\nwiden\nnext\nreset\nnext\ncancel\nnext\ncommit-all\n");
  ASSERT_EQ(answers.size(), 11u);
  EXPECT_EQ(answers[1]["candidate"], Quoted("核"));  // かく first
  EXPECT_EQ(answers[1]["span"], "2");
  // The next reading is the okurigana entry かk: its candidate, then the rest く.
  EXPECT_EQ(answers[3]["candidate"], Quoted("書"));
  EXPECT_EQ(answers[3]["span"], "1");
  EXPECT_EQ(answers[3]["render"], Quoted("書く_"));
  // Widening goes back to the reading of two segments.
  EXPECT_EQ(answers[5]["candidate"], Quoted("核"));
  EXPECT_EQ(answers[5]["span"], "2");
  EXPECT_EQ(answers[7]["candidate"], Quoted("書"));
  EXPECT_EQ(answers[8]["candidate"], "null");
  EXPECT_EQ(answers[8]["render"], Quoted("かく_"));
  // After a cancel the conversion starts afresh.
  EXPECT_EQ(answers[9]["candidate"], Quoted("核"));
  EXPECT_EQ(answers[10]["committed"], Quoted("核"));
}

TEST_F(CliConversion, CommitsTakeTheCandidateOrTheFirstSegment) {
  auto answers = Run("type kanjiwohennkann\nnext\ncommit-candidate\ncommit-first\nnext\ncommit-all\n");
  ASSERT_EQ(answers.size(), 6u);
  EXPECT_EQ(answers[1]["candidate"], Quoted("漢字"));
  EXPECT_EQ(answers[2]["committed"], Quoted("漢字"));
  EXPECT_EQ(answers[2]["kana"], Quoted("をへんかん"));
  EXPECT_EQ(answers[2]["span"], "0");
  EXPECT_EQ(answers[2]["candidate"], "null");
  EXPECT_EQ(answers[3]["committed"], Quoted("を"));
  EXPECT_EQ(answers[3]["kana"], Quoted("へんかん"));
  EXPECT_EQ(answers[4]["candidate"], Quoted("変換"));
  EXPECT_EQ(answers[5]["committed"], Quoted("変換"));
  EXPECT_EQ(answers[5]["render"], Quoted("_"));
  EXPECT_EQ(testing_files::ReadBytes(path), original);  // nothing learned
}

TEST_F(CliConversion, LearningMovesTheCandidateToTheFrontOfItsLineInTheFile) {
  auto answers = Run("type kanji\nnext\nnext\nlearn\ncommit-all\ntype kanji\nnext\n"
                     "open " + path + "\nclear\ntype kanji\nnext\n");
  ASSERT_EQ(answers.size(), 11u);
  EXPECT_EQ(answers[4]["committed"], Quoted("幹事"));
  EXPECT_EQ(answers[6]["candidate"], Quoted("幹事"));
  EXPECT_EQ(answers[7]["result"], "1");
  EXPECT_EQ(answers[10]["candidate"], Quoted("幹事"));

  std::string expected = original;
  std::string before = Sjis("\nかんじ /漢字/幹事/");
  size_t at = expected.find(before);
  ASSERT_NE(at, std::string::npos);
  expected.replace(at, before.size(), Sjis("\nかんじ /幹事/漢字/"));
  EXPECT_EQ(testing_files::ReadBytes(path), expected);
  EXPECT_EQ(Run("type kanji\nnext\n").back()["candidate"], Quoted("幹事"));
}

TEST_F(CliConversion, AFailedOpenKeepsTheCandidateAndLearnsNothing) {
  auto answers = Run("type kanji\nnext\nnext\nopen " + dir.File("missing.dic") + "\nlearn\ncommit-all\n");
  ASSERT_EQ(answers.size(), 6u);
  EXPECT_EQ(answers[3]["result"], "0");
  EXPECT_EQ(answers[3]["candidate"], Quoted("幹事"));
  EXPECT_EQ(answers[3]["render"], Quoted("幹事_"));
  EXPECT_EQ(answers[5]["committed"], Quoted("幹事"));
  EXPECT_EQ(testing_files::ReadBytes(path), original);
}

TEST_F(CliConversion, ARegisteredWordIsOfferedByTheNextConversion) {
  auto answers = Run("type hanaboe\nnext\nregister 花箒\nnext\n");
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[1]["candidate"], Quoted("花"));  // はな: no longer reading is known
  EXPECT_EQ(answers[2]["result"], "1");
  EXPECT_EQ(answers[2]["candidate"], "null");  // registering ends the conversion
  EXPECT_EQ(answers[3]["candidate"], Quoted("花箒"));
  EXPECT_EQ(answers[3]["span"], "4");
  std::string line = Sjis("\nはなぼえ /花箒/\r\n");
  std::string now = testing_files::ReadBytes(path);
  EXPECT_EQ(now.size(), original.size() + line.size() - 1);
  EXPECT_NE(now.find(line), std::string::npos);

  // With --hex the word is given as hex of its Shift-JIS bytes, digits of either case.
  answers = Run("type hanabou\nregister 89D4e2B4\nnext\n", {"--hex"});
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[1]["result"], "1");
  EXPECT_EQ(answers[2]["candidate"], Quoted("89d4e2b4"));
  EXPECT_NE(testing_files::ReadBytes(path).find(Sjis("\nはなぼう /花箒/\r\n")), std::string::npos);
}

// A word with a slash would split the entry's field: it is refused, the file stays as it was,
// and learning the entry works afterwards.
TEST_F(CliConversion, AWordWithASlashIsRefusedAndLearningStillWorks) {
  auto answers = Run("type kaku\nregister a/b\nregister /\nregister 各/\nnext\nnext\nlearn\n");
  ASSERT_EQ(answers.size(), 7u);
  for (int i : {1, 2, 3}) EXPECT_EQ(answers[i]["result"], "0") << i;
  EXPECT_EQ(answers[5]["candidate"], Quoted("各"));
  // The registrations inserted nothing: the file differs only in the learned field.
  std::string learned = original;
  learned.replace(learned.find(Sjis("/核/各/")), Sjis("/核/各/").size(), Sjis("/各/核/"));
  EXPECT_EQ(testing_files::ReadBytes(path), learned);
}

TEST_F(CliConversion, TextsLongerThanTheBufferAreCutAtACharacterBoundary) {
  struct Case {
    std::string word;      // registered under かんじ, then converted with あああ after it
    std::string rendered;  // at most 255 bytes: never half a character, the "_" lost
  };
  std::string kanji126;
  for (int i = 0; i < 126; ++i) kanji126 += "漢";
  std::string kanji125x = kanji126.substr(0, 125 * 3) + "x";
  const std::vector<Case> cases = {
      {kanji126, kanji126 + "あ"},      // 252 + 2 bytes; the next あ would need 256
      {kanji125x, kanji125x + "ああ"},  // 251 + 4 bytes fill the buffer exactly
  };
  for (const Case& c : cases) {
    CliRun run = RunCli({"--dict", WriteFixture(dir, "cut.dic")},
                        "type kanji\nregister " + c.word + "\nclear\ntype kanjiaaa\nnext\ncommit-all\n");
    std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(Members(lines[1])["result"], "1");
    EXPECT_EQ(Members(lines[4])["candidate"], Quoted(c.word));
    EXPECT_EQ(Members(lines[4])["render"], Quoted(c.rendered));
    EXPECT_EQ(Members(lines[5])["committed"], Quoted(c.rendered));
  }

  // The composition holds 127 romaji bytes; their kana fit the buffer whole.
  CliRun run = RunCli({}, "type " + std::string(130, 'a') + "\n");
  std::string kana;
  for (int i = 0; i < 127; ++i) kana += "あ";
  EXPECT_EQ(Last(run, "kana"), Quoted(kana));
  EXPECT_EQ(Last(run, "romaji"), Quoted(std::string(127, 'a')));
  EXPECT_EQ(Last(run, "render"), Quoted(kana + "_"));
}

// A new skkdic release may reorder and add candidates, so on the real file only this holds:
// 漢字 is among かんじ's candidates, and learning it rewrites its line in place.
TEST(CliOnTheDefaultDictionary, KanjiIsAmongTheCandidatesAndLearnsInPlace) {
  if (!std::filesystem::exists(testing_files::DefaultDictionaryPath())) {
    GTEST_SKIP() << "no default dictionary at " << testing_files::DefaultDictionaryPath();
  }
  testing_files::TempDir dir;
  std::string path = testing_files::CopyDefaultDictionary(dir);
  std::string original = testing_files::ReadBytes(path);
  std::string walk = "type kanji\n";
  for (int i = 0; i < 100; ++i) walk += "next\n";
  auto answers = RunOn(path, walk);
  ASSERT_EQ(answers.size(), 101u);
  int steps = 0;  // nexts up to 漢字
  while (steps < 100 && answers[steps + 1]["candidate"] != Quoted("漢字")) steps += 1;
  ASSERT_LT(steps, 100) << "漢字 not offered for かんじ";

  std::string learn = "type kanji\n";
  for (int i = 0; i <= steps; ++i) learn += "next\n";
  EXPECT_EQ(RunOn(path, learn + "learn\ncommit-all\n").back()["committed"], Quoted("漢字"));
  std::string now = testing_files::ReadBytes(path);
  EXPECT_EQ(now.size(), original.size());
  EXPECT_NE(now.find(Sjis("\nかんじ /漢字/")), std::string::npos);
  EXPECT_EQ(RunOn(path, "type kanji\nnext\n").back()["candidate"], Quoted("漢字"));
}

}  // namespace
