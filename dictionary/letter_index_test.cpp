/*
 * Opens small dictionaries written for each case and checks which byte offset the index holds for
 * every letter, -1 standing for a letter without a block. The expected offsets come from a text
 * search in the same Shift-JIS bytes, so they do not depend on the scanner. Further tests cover
 * files that cannot be opened or are too large, a read that fails midway, and a second file opened
 * over a loaded block.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_testing.h"
#include "device/file_faults.h"

namespace {

using dictionary_testing::DictionaryTest;
using dictionary_testing::IndexOf;
using dictionary_testing::LetterNumber;
using dictionary_testing::Sjis;
using dictionary_testing::SjisLines;

// The index expected when each named letter starts at the first place where its reading text
// stands in the file, and every other letter has no block.
std::vector<int32_t> ExpectedIndex(const std::string& file,
                                   const std::map<std::string, std::string>& firstLines) {
  std::vector<int32_t> index(kLetterCount, -1);
  for (const auto& [letter, reading] : firstLines) {
    // The search takes the first occurrence, so the reading given must not stand earlier in the
    // file. A reading that is absent gives npos, which the cast turns into -1, the same as a
    // letter without a block.
    index[LetterNumber(letter)] = static_cast<int32_t>(file.find(Sjis(reading)));
  }
  return index;
}

class LetterIndexTest : public DictionaryTest {};

TEST_F(LetterIndexTest, EachLetterStartsAtItsFirstReadingLine) {
  std::string long254, long256;
  // Each kana takes two bytes in Shift-JIS: 127 of them make 254, an added x makes 255 and an
  // added あ 256.
  for (int i = 0; i < 127; ++i) long254 += "い";
  long256 = long254 + "あ";
  struct Case {
    const char* what;
    std::string utf8;
    std::map<std::string, std::string> firstLines;  // letter -> text its first line begins with
  } cases[] = {
      {"first line", "あい /愛/\r\nかき /柿/\r\n", {{"あ", "あい"}, {"か", "かき"}}},
      {"LF only", "あい /愛/\nかき /柿/\n", {{"あ", "あい"}, {"か", "かき"}}},
      {"split block: the first run counts",
       "あい /愛/\nかき /柿/\nあお /青/\n",
       {{"あ", "あい"}, {"か", "かき"}}},
      {"control bytes before the text",
       ";c\n\r\t\tあい /愛/\n\x01かき /柿/\n",
       {{"あ", "あい"}, {"か", "かき"}}},
      {"no space, katakana, kanji, leading space",
       "あい\nアイ /愛/\n亜 /亜/\n いう /言う/\nかき /柿/\nあお /青/\n",
       {{"か", "かき"}, {"あ", "あお"}}},
      {"key of 255 bytes indexed, of 256 not",
       long256 + " /a/\n" + long254 + "x /b/\n",
       {{"い", long254 + "x"}}},
      {"small kana and ん", "ぁ /x/\nん /y/\n", {{"ぁ", "ぁ"}, {"ん", "ん"}}},
  };
  for (const Case& c : cases) {
    std::string file = Sjis(c.utf8);
    // The return value is 1 as soon as one reading line is found. Offsets count from the first
    // text byte of a line: in the control bytes case あい stands at 6, after the three bytes of the
    // comment line and CR, TAB, TAB.
    EXPECT_EQ(OpenBytes(file), 1) << c.what;
    EXPECT_EQ(IndexOf(dictionary), ExpectedIndex(file, c.firstLines)) << c.what;
  }
}

TEST_F(LetterIndexTest, OpenFailures) {
  // No reading line: 0, but the file stays open and held.
  EXPECT_EQ(OpenLines({";; comment", "; another", "", "ABC /x/"}), 0);
  EXPECT_NE(dictionary.file, INVALID_HANDLE_VALUE);
  // The dictionary opens its file with share mode 0, so a second open fails even for reading.
  EXPECT_EQ(CreateFileW(testing_files::Utf16(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(IndexOf(dictionary), std::vector<int32_t>(kLetterCount, -1));

  EXPECT_EQ(OpenBytes(""), 0);

  // Held by someone else: the file is closed and the index empty.
  OpenLines({"あい /愛/"});
  HANDLE other =
      CreateFileW(testing_files::Utf16(dir.File("held.dic")).c_str(), GENERIC_READ | GENERIC_WRITE,
                  0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_EQ(dictionary.Open(testing_files::Utf16(dir.File("held.dic")).c_str()), 0);
  EXPECT_EQ(dictionary.file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(IndexOf(dictionary), std::vector<int32_t>(kLetterCount, -1));
  // The handle has to stay open until here, since it is what makes the open above fail.
  CloseHandle(other);

  EXPECT_EQ(dictionary.Open(testing_files::Utf16(dir.File("missing.dic")).c_str()), 0);
  EXPECT_EQ(dictionary.file, INVALID_HANDLE_VALUE);

  // A path of 260 units does not fit the 260-unit field with its NUL.
  std::u16string tooLong = u"/" + std::u16string(259, u'a');
  EXPECT_EQ(dictionary.Open(tooLong.c_str()), 0);
  EXPECT_EQ(dictionary.path[0], 0);
}

TEST_F(LetterIndexTest, FilesOf2GiBOrMoreAreRefused) {
  std::string file = Sjis("あい /愛/\n");
  testing_files::WriteBytes(path, file);
  // 2^31 is one more than the largest int32_t. The size is checked before the scan, so even the
  // valid line at offset 0 is not indexed.
  ASSERT_EQ(truncate(path.c_str(), int64_t{1} << 31), 0);  // sparse: costs no disk space
  EXPECT_EQ(Reopen(), 0);
  EXPECT_EQ(IndexOf(dictionary), std::vector<int32_t>(kLetterCount, -1));
  EXPECT_EQ(Load("あい"), 0);
  EXPECT_EQ(dictionary.AddWord(Sjis("あい").c_str(), Sjis("藍").c_str()), 0);
}

TEST_F(LetterIndexTest, AFailedReadEndsTheScanWithWhatWasFound) {
  std::string first = "あい /" + std::string(600, 'x') + "/\n";  // fills the first chunk
  ASSERT_EQ(OpenLines({first, "かき /柿/"}), 1);
  std::vector<int32_t> whole = IndexOf(dictionary);
  // The second read would bring the かき line, which starts beyond byte 600. A failed read ends the
  // loop just as the end of the file does, so the open still returns 1 for the あ found in the
  // first chunk.
  file_faults::FailCall(FileCall::kRead, 2);
  EXPECT_EQ(Reopen(), 1);
  EXPECT_TRUE(file_faults::Fired());
  std::vector<int32_t> cut = whole;
  cut[LetterNumber("か")] = -1;
  EXPECT_EQ(IndexOf(dictionary), cut);
}

TEST_F(LetterIndexTest, OpeningAnotherFileForgetsTheLoadedBlock) {
  ASSERT_EQ(OpenLines({"あい /愛/"}), 1);
  ASSERT_EQ(Load("あ"), 1);
  std::string other = dir.File("other.dic");
  testing_files::WriteBytes(other, SjisLines({"あお /青/"}));
  ASSERT_EQ(dictionary.Open(testing_files::Utf16(other).c_str()), 1);
  // Both files have an あ block. Were the loaded letter kept, the next load would be served from
  // memory and show あい of the first file.
  EXPECT_EQ(dictionary.loadedLetter, -1);
  ASSERT_EQ(Load("あ"), 1);
  EXPECT_EQ(dictionary_testing::BlockOf(dictionary), std::vector<std::string>{"あお 青"});
}

}  // namespace
