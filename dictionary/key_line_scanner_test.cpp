// The letter index and the block loader read lines through one scanner; these cases pin that
// they agree, line by line, on what a reading line is and where it starts.
#include "dictionary/key_line_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_testing.h"

namespace {

using dictionary_testing::DictionaryTest;
using dictionary_testing::IndexOf;
using dictionary_testing::LetterNumber;
using dictionary_testing::Sjis;

class KeyLinesTest : public DictionaryTest {};

TEST_F(KeyLinesTest, TheIndexAndTheBlockLoaderTakeTheSameReadingLines) {
  std::string kana127;
  for (int i = 0; i < 127; ++i) kana127 += "あ";
  struct Case {
    const char* what;
    std::string line;     // UTF-8, without its LF
    std::string reading;  // UTF-8; empty when the line is no reading line
    int32_t start;        // bytes before the line's text
  } cases[] = {
      {"plain", "あい /愛/", "あい", 0},
      {"control bytes before the text", "\r\t\x01あい /愛/", "あい", 3},
      {"control bytes inside the key", "あ\tい\r /愛/", "あい", 0},
      {"two spaces", "あい  /愛/", "あい", 0},
      {"nothing after the space", "あい ", "あい", 0},
      {"CR is no line end", "あい /愛/\rかく /各/", "あい", 0},
      {"key of 255 bytes", kana127 + "x /a/", kana127 + "x", 0},
      {"key of 256 bytes", kana127 + "あ /a/", "", 0},
      {"no space", "あい", "", 0},
      {"text begins with a space", " あい /愛/", "", 0},
      {"a space after control bytes", "\t あい /愛/", "", 0},
      {"katakana key", "アイ /愛/", "", 0},
      {"kanji key", "愛 /あい/", "", 0},
      {"comment", ";; あい /愛/", "", 0},
      {"empty", "", "", 0},
  };
  const std::string before = Sjis("あ /亜/\n");
  const std::string after = Sjis("ん /ん/\n");
  for (const Case& c : cases) {
    std::string line = Sjis(c.line) + "\n";
    bool reading = !c.reading.empty();

    // The index, with the line first in the file.
    ASSERT_EQ(OpenBytes(line + after), 1) << c.what;
    std::vector<int32_t> index(kLetterCount, -1);
    if (reading) index[LetterNumber("あ")] = c.start;
    index[LetterNumber("ん")] = static_cast<int32_t>(line.size());
    EXPECT_EQ(IndexOf(dictionary), index) << c.what;

    // The block loader, with the line inside the あ block.
    ASSERT_EQ(OpenBytes(before + line + after), 1) << c.what;
    ASSERT_EQ(Load("あ"), 1) << c.what;
    EXPECT_EQ(dictionary.entryCount, reading ? 2 : 1) << c.what;
    EXPECT_EQ(dictionary.blockEnd, static_cast<int32_t>((before + line).size())) << c.what;
    if (reading && dictionary.entryCount == 2) {
      DictEntry* entry = dictionary.Entry(0);
      EXPECT_EQ(std::string(entry->reading), Sjis(c.reading)) << c.what;
      EXPECT_EQ(entry->lineStart, static_cast<int32_t>(before.size()) + c.start) << c.what;
    }
  }
}

}  // namespace
