/*
 * Runs the dictionary checker on small files built in memory. Problems flattens each result to
 * "LINE: what" strings, so the tests compare whole lists: an extra, missing or reordered problem
 * fails them just as a changed text does. One table holds files that must give an empty list,
 * another holds broken files with their exact problems, and the last test pins the text
 * FormatReport builds. The expected strings repeat the checker's messages word for word and have
 * to change with them.
 */
#include "dictionary_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "euc_jp_text.h"

namespace {

using mkdict_test::Sjis;

// times counts repeats of text, not bytes: 127 two-byte kana and one letter make the 255 bytes of
// the longest reading allowed.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// "LINE: what" for each problem found.
std::vector<std::string> Problems(const std::string& bytes) {
  std::vector<std::string> problems;
  // The temporary FormatCheck lives until the loop ends, because the loop's reference binds
  // directly to its data member.
  for (const mkdict::FormatProblem& problem : mkdict::CheckDictionary(bytes).problems) {
    problems.push_back(std::to_string(problem.line) + ": " + problem.what);
  }
  return problems;
}

TEST(DictionaryCheckTest, AcceptsWhatTheReadersAccept) {
  // The last file mixes character widths: 0xFA5C is one character whose second byte equals a
  // backslash, while 0xB1 is a character by itself, so the walk has to advance by two bytes and
  // then by one.
  const std::string files[] = {
      Sjis("あ /亜/\r\nあa /x/\r\nああ /嗚呼/\r\nあい /愛/藍/\r\nん /ン/\r\n"),  // 'a' < 0x82
      Sjis("あ /亜/\nい /胃/\r\nう /a b/ /\n"),  // LF alone; spaces inside candidates
      Sjis(";; okuri-ari entries.\nあr /有/\n\n;; okuri-nasi entries.\nあs /x/\n"),
      Sjis("アイ /愛/\n漢 /x/\n あ /x/\nzz\nあ /亜/\n;; \t\r\n"),    // other lines anywhere
      Sjis(Repeat("か", 127) + "a /" + Repeat("字", 127) + "a/\n"),  // 255 bytes each
      Sjis("か～ /～/") + "\xFA\x5C/\xB1/\r\n",  // IBM extension, half-width kana
  };
  for (const std::string& file : files) {
    EXPECT_EQ(Problems(file), std::vector<std::string>{}) << file;
  }
  // files[3] is picked by index, so the order of the table matters. Five of its six lines are
  // ignored: they begin with a katakana, a kanji, a space, a z and a semicolon. The tab in the
  // comment is not reported either.
  mkdict::FormatCheck check = mkdict::CheckDictionary(files[3]);
  EXPECT_EQ(check.lines, 6);
  EXPECT_EQ(check.readingLines, 1);
}

TEST(DictionaryCheckTest, ReportsEachBrokenLine) {
  struct Case {
    std::string bytes;
    std::vector<std::string> problems;
  };
  // Problems of one line follow the order of the checks: control byte, reading, candidate field,
  // missing line break; the last row runs through all four. Offsets count bytes from 1: in "あ
  // /亜\t/" the tab is byte 7, after two bytes of あ, a space, a slash and two bytes of 亜. The
  // candidate "\x82" is a lead byte alone, because the field is split at slashes before its
  // characters are checked.
  const Case cases[] = {
      {Sjis("い /胃/\nあ /亜/\n"),
       {"2: reading out of order: it sorts before the reading of line 1"}},
      {Sjis("あ /亜/\n;; c\nあ /阿/\n"), {"3: reading repeats line 1"}},
      // Bytes compare unsigned: ああ (82 A0 82 A0) after あa (82 A0 61).
      {Sjis("ああ /嗚呼/\nあa /x/\n"),
       {"2: reading out of order: it sorts before the reading of line 1"}},
      // An SKK file's okuri-ari section runs backwards.
      {Sjis(";; okuri-ari entries.\nかk /書/\nあr /有/\n;; okuri-nasi entries.\nあ /亜/\n"),
       {"3: reading out of order: it sorts before the reading of line 2",
        "5: reading out of order: it sorts before the reading of line 3"}},
      {Sjis("あ /亜/\rい /胃/\n"), {"1: a CR inside the line: lines end with LF or CR LF"}},
      {Sjis("あ /亜/\r\r\n"), {"1: a CR inside the line: lines end with LF or CR LF"}},
      {Sjis("あ /亜\t/\n\tい /胃/\n"),
       {"1: control byte 0x09 at byte 7: the readers skip it",
        "2: control byte 0x09 at byte 1: the readers skip it"}},
      {Sjis("あ /亜/\nい /胃/"), {"2: no line break at the end of the file"}},
      {Sjis("あ /亜/\r\nい /胃/\r"),
       {"2: a CR inside the line: lines end with LF or CR LF",
        "2: no line break at the end of the file"}},
      {Sjis(Repeat("あ", 128) + " /x/\n"), {"1: reading of 256 bytes, over 255"}},
      {Sjis("あ /x/" + Repeat("字", 128) + "/\n"), {"1: candidate 2 of 256 bytes, over 255"}},
      {Sjis("あ 亜/\n"), {"1: candidate field does not begin with a slash"}},
      {Sjis("あ  /亜/\n"), {"1: candidate field does not begin with a slash"}},
      {Sjis("あ /亜\n"), {"1: candidate field does not end with a slash"}},
      {Sjis("あ /亜/阿\n"), {"1: candidate field does not end with a slash"}},
      {Sjis("あ \n"),
       {"1: candidate field does not begin with a slash",
        "1: candidate field does not end with a slash"}},
      {Sjis("あ /\n"), {"1: no candidate"}},
      {Sjis("あ //\n"), {"1: empty candidate (two slashes in a row)"}},
      {Sjis("あ /亜//阿//\n"), {"1: empty candidate (two slashes in a row)"}},
      {Sjis("あ /亜/\nあい/愛/\n"),
       {"2: a reading without a space and candidates: the readers ignore the line"}},
      {Sjis("あ") + "\x85\x40 /x/\n",
       {"1: reading is not code page 932 text at its byte 3 (0x85)"}},
      {Sjis("あ /亜/") + "\x82/\xA0\x40/\n",
       {"1: candidate 2 is not code page 932 text at its byte 1 (0x82)",
        "1: candidate 3 is not code page 932 text at its byte 1 (0xA0)"}},
      {Sjis("い /胃/\nあ /") + Repeat("x", 256) + "//\r",
       {"2: a CR inside the line: lines end with LF or CR LF",
        "2: reading out of order: it sorts before the reading of line 1",
        "2: candidate 1 of 256 bytes, over 255", "2: empty candidate (two slashes in a row)",
        "2: no line break at the end of the file"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Problems(c.bytes), c.problems) << c.bytes;
  }
}

TEST(DictionaryCheckTest, AFileWithoutAReadingLineIsNoDictionary) {
  const std::vector<std::string> none = {
      "0: no reading line: the program cannot open it as a dictionary"};
  EXPECT_EQ(Problems(""), none);
  EXPECT_EQ(Problems(Sjis(";; only a comment\nアイ /愛/\n")), none);
  // An SKK file still in EUC-JP: its hiragana are not Shift-JIS hiragana.
  EXPECT_EQ(Problems(mkdict_test::EucJp("あい /愛/\n")), none);
  // The line begins with a hiragana but has no space, so it is reported and still not counted as a
  // reading line; the file therefore gets both problems.
  EXPECT_EQ(
      Problems(Sjis("あい/愛/\n")),
      (std::vector<std::string>{
          "1: a reading without a space and candidates: the readers ignore the line", none[0]}));
}

TEST(DictionaryCheckTest, ReportNamesFileAndLine) {
  mkdict::FormatCheck clean = mkdict::CheckDictionary(Sjis(";; c\nあ /亜/\n"));
  EXPECT_EQ(mkdict::FormatReport(clean, "a.dic"), "a.dic: clean, 1 reading lines in 2 lines\n");
  mkdict::FormatCheck broken = mkdict::CheckDictionary(Sjis(";; c\nい /胃/\nあ /亜"));
  EXPECT_EQ(mkdict::FormatReport(broken, "b.dic"),
            "b.dic:3: reading out of order: it sorts before the reading of line 2\n"
            "b.dic:3: candidate field does not end with a slash\n"
            "b.dic:3: no line break at the end of the file\n"
            "b.dic: 3 problems, 2 reading lines in 3 lines\n");
  mkdict::FormatCheck empty = mkdict::CheckDictionary("");
  EXPECT_EQ(mkdict::FormatReport(empty, "c.dic"),
            "c.dic: no reading line: the program cannot open it as a dictionary\n"
            "c.dic: 1 problem, 0 reading lines in 0 lines\n");
}

}  // namespace
