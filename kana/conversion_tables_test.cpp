/*
 * Checks the four constant conversion tables against rules that can be computed, so a wrong byte
 * in a table shows up as a failed expectation. Each test decodes the raw table blocks it needs
 * into key and value strings in table order, and turns them into a map where it looks entries up
 * by key. Lengths and the prefix rule run over all four tables; contents are then compared with
 * code point arithmetic or with another table. WideAsciiTable is the reference for the romaji
 * symbols and for the half-width table, so a mistake in it can fail those tests too.
 */
#include "kana/conversion_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kana/code_points_testing.h"

namespace {

using kana_testing::CodePoints;
using kana_testing::SjisOf;
using testing_files::Sjis;

// Both strings hold raw Shift-JIS bytes without the TAB or NUL, so size() counts bytes: か has size
// 2.
struct Entry {
  std::string key;
  std::string value;
};

// Reads a table block entry by entry: key TAB value NUL, up to the entry that starts with NUL.
std::vector<Entry> Entries(const char* table) {
  std::vector<Entry> entries;
  const char* p = table;
  // Splitting byte by byte works because neither TAB nor NUL can be the second byte of a Shift-JIS
  // character.
  while (*p != 0) {
    Entry entry;
    while (*p != '\t' && *p != 0) entry.key += *p++;
    if (*p == 0) {
      // ADD_FAILURE is allowed in a function that returns a value, unlike the ASSERT macros. The
      // break keeps p from stepping over this NUL and reading past the table.
      ADD_FAILURE() << "entry without a TAB after " << entries.size() << " entries";
      break;
    }
    p++;
    while (*p != 0) entry.value += *p++;
    p++;
    entries.push_back(entry);
  }
  return entries;
}

// A duplicate key keeps only its last value and table order is lost, so checks of order use the
// vector.
std::map<std::string, std::string> AsMap(const std::vector<Entry>& entries) {
  std::map<std::string, std::string> map;
  for (const Entry& entry : entries) map[entry.key] = entry.value;
  return map;
}

// Gives 0 unless the text is exactly one character. The offset comparisons below expect a nonzero
// code point, so a malformed value cannot pass as 0 equal to 0.
char32_t CodePoint(const std::string& sjis) {
  std::u32string points = CodePoints(sjis);
  return points.size() == 1 ? points[0] : 0;
}

struct TableShape {
  const char* name;
  const char* table;
  size_t entries;
  size_t keyMin, keyMax, valueMin, valueMax;
};

// Limits are inclusive and in bytes. RomajiComposer copies a matched key and value into 10-byte
// arrays without checking their length, so it relies on RomajiTable's maxima of 3 and 4.
const TableShape kShapes[] = {
    {"RomajiTable", RomajiTable, 265, 1, 3, 2, 4},
    {"KatakanaTable", KatakanaTable, 81, 2, 2, 2, 2},
    {"HalfKanaTable", HalfKanaTable, 176, 2, 2, 1, 2},
    {"WideAsciiTable", WideAsciiTable, 96, 1, 1, 2, 2},
};

TEST(ConversionTablesTest, EntryCountsAndLengths) {
  for (const TableShape& shape : kShapes) {
    std::vector<Entry> entries = Entries(shape.table);
    EXPECT_EQ(entries.size(), shape.entries) << shape.name;
    for (const Entry& entry : entries) {
      EXPECT_GE(entry.key.size(), shape.keyMin) << shape.name << " " << entry.key;
      EXPECT_LE(entry.key.size(), shape.keyMax) << shape.name << " " << entry.key;
      EXPECT_GE(entry.value.size(), shape.valueMin) << shape.name << " " << entry.key;
      EXPECT_LE(entry.value.size(), shape.valueMax) << shape.name << " " << entry.key;
      // A TAB inside a value means the NUL between two entries is missing and they were read as
      // one.
      EXPECT_EQ(entry.value.find('\t'), std::string::npos) << shape.name << " " << entry.key;
    }
  }
}

// With no key a prefix of another (nor a duplicate), at most one entry matches anywhere.
TEST(ConversionTablesTest, NoKeyIsAPrefixOfAnother) {
  for (const TableShape& shape : kShapes) {
    std::vector<Entry> entries = Entries(shape.table);
    for (size_t i = 0; i < entries.size(); i++) {
      for (size_t j = 0; j < entries.size(); j++) {
        if (i == j) continue;
        // When key j is shorter than key i, compare sees only the shorter text and gives nonzero,
        // so both orders of a pair must be tried.
        EXPECT_NE(entries[j].key.compare(0, entries[i].key.size(), entries[i].key), 0)
            << shape.name << ": " << entries[i].key << " begins " << entries[j].key;
      }
    }
  }
}

// The hiragana ぁ (U+3041) to ん (U+3093) without ゐ and ゑ, in code order.
std::vector<std::string> HiraganaKeys() {
  std::vector<std::string> keys;
  // The range has 83 code points; leaving out two gives the 81 entries of KatakanaTable.
  for (char32_t point = 0x3041; point <= 0x3093; point++) {
    if (point != 0x3090 && point != 0x3091) keys.push_back(SjisOf(point));
  }
  return keys;
}

TEST(ConversionTablesTest, KatakanaIsTheHiraganaPlus0x60) {
  std::vector<Entry> entries = Entries(KatakanaTable);
  std::vector<std::string> keys = HiraganaKeys();
  ASSERT_EQ(entries.size(), keys.size());
  for (size_t i = 0; i < entries.size(); i++) {
    EXPECT_EQ(entries[i].key, keys[i]) << "entry " << i;
    // For example か is U+304B, and adding 0x60 gives U+30AB, カ.
    EXPECT_EQ(CodePoint(entries[i].value), CodePoint(entries[i].key) + 0x60)
        << testing_files::Utf8(entries[i].key);
  }
}

// Where code page 932 has no character at code point + 0xFEE0, or writes another one.
const std::map<int, std::string> kWideExceptions = {
    {0x20, "\x81\x40"},  // ideographic space
    {0x22, "\x81\x68"},  // ”
    {0x27, "\x81\x66"},  // ’
    {0x5C, "\x81\x8f"},  // ￥
    {0x60, "\x81\x65"},  // ‘
    {0xB0, "\x81\x5b"},  // ー for the half-width ｰ
};

TEST(ConversionTablesTest, WideAsciiIsTheCodePointPlus0xFEE0) {
  std::vector<Entry> entries = Entries(WideAsciiTable);
  ASSERT_EQ(entries.size(), 96u);
  for (size_t i = 0; i < entries.size(); i++) {
    // Entries 0 to 94 are 0x20 to 0x7E and entry 95 is 0xB0. The key stays an int because 0xB0
    // would turn negative in a signed char and miss its exception.
    int key = i < 95 ? static_cast<int>(0x20 + i) : 0xB0;
    ASSERT_EQ(entries[i].key, std::string(1, static_cast<char>(key))) << "entry " << i;
    auto exception = kWideExceptions.find(key);
    if (exception != kWideExceptions.end()) {
      EXPECT_EQ(entries[i].value, exception->second) << "key " << key;
    } else {
      EXPECT_EQ(CodePoint(entries[i].value), static_cast<char32_t>(key + 0xFEE0)) << "key " << key;
    }
  }
}

TEST(ConversionTablesTest, RomajiDigitsAndSymbolsAreFullWidth) {
  std::vector<Entry> entries = Entries(RomajiTable);
  std::map<std::string, std::string> romaji = AsMap(entries);
  std::map<std::string, std::string> wide = AsMap(Entries(WideAsciiTable));
  // The seven symbols that type Japanese punctuation instead of their full-width form.
  const std::map<std::string, std::string> japanese = {
      {"-", Sjis("ー")}, {"~", Sjis("￣")}, {"[", Sjis("「")}, {"]", Sjis("」")},
      {",", Sjis("、")}, {".", Sjis("。")}, {"/", Sjis("・")},
  };
  int symbols = 0;
  for (int c = 0x21; c <= 0x7E; c++) {
    std::string key(1, static_cast<char>(c));
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter) continue;
    if (c < '0' || c > '9') symbols++;
    // Must stop the test here: operator[] below would insert an empty value for a missing key.
    ASSERT_TRUE(romaji.count(key)) << "no entry for " << key;
    auto special = japanese.find(key);
    EXPECT_EQ(romaji[key], special != japanese.end() ? special->second : wide[key]) << key;
  }
  // 0x21 to 0x7E is 94 characters; less 52 letters and 10 digits, 32 remain. With the digits that
  // makes the 42 entries used below.
  EXPECT_EQ(symbols, 32);
  EXPECT_FALSE(romaji.count(" "));
  // Digits and symbols are the last 42 entries: every letter entry comes before them.
  for (size_t i = 0; i < entries.size() - 42; i++) {
    EXPECT_TRUE(entries[i].key[0] >= 'A' && entries[i].key[0] <= 'Z') << entries[i].key;
  }
}

TEST(ConversionTablesTest, RomajiLettersAreUpperCaseAndGiveHiraganaOrVu) {
  std::map<std::string, std::string> romaji = AsMap(Entries(RomajiTable));
  for (const auto& [key, value] : romaji) {
    if (!(key[0] >= 'A' && key[0] <= 'Z')) continue;
    // The composer looks up an upper-cased copy of the pending text, so a key with a lower-case
    // letter could not match.
    for (char c : key) EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == '\'') << key;
    for (char32_t point : CodePoints(value)) {
      // U+30F4 is ヴ, let through as katakana because Shift-JIS has no hiragana form of it.
      EXPECT_TRUE((point >= 0x3041 && point <= 0x3093) || point == 0x30F4) << key;
    }
  }
  // Fronts that must stay pending: a consonant alone, and xtu.
  for (const char* key : {"K", "N", "S", "XTU", "LTSU"}) EXPECT_FALSE(romaji.count(key)) << key;
}

TEST(ConversionTablesTest, HalfKanaCoversHiraganaFullWidthAsciiAndTheLongVowel) {
  std::vector<Entry> entries = Entries(HalfKanaTable);
  ASSERT_EQ(entries.size(), 176u);
  std::vector<std::string> hiragana = HiraganaKeys();
  std::map<std::string, std::string> byKey = AsMap(entries);
  int voiced = 0, semiVoiced = 0;
  for (size_t i = 0; i < hiragana.size(); i++) {
    const Entry& entry = entries[i];
    EXPECT_EQ(entry.key, hiragana[i]) << "entry " << i;
    unsigned char first = static_cast<unsigned char>(entry.value[0]);
    EXPECT_TRUE(first >= 0xA6 && first <= 0xDD) << testing_files::Utf8(entry.key);
    if (entry.value.size() == 1) continue;
    // が is か + 1 and ぱ is は + 2 in code order: the plain kana's form and the mark.
    unsigned char mark = static_cast<unsigned char>(entry.value[1]);
    // 0xDE is the half-width voiced mark ﾞ and 0xDF the semi-voiced ﾟ.
    ASSERT_TRUE(mark == 0xDE || mark == 0xDF) << testing_files::Utf8(entry.key);
    if (mark == 0xDE) {
      voiced++;
    } else {
      semiVoiced++;
    }
    // が U+304C less 1 is か, and ぱ U+3071 less 2 is は U+306F.
    std::string plain = SjisOf(CodePoint(entry.key) - (mark == 0xDE ? 1 : 2));
    EXPECT_EQ(entry.value.substr(0, 1), byKey[plain]) << testing_files::Utf8(entry.key);
  }
  // Four rows of five kana take the voiced mark (か, さ, た, は); only the は row takes the other.
  EXPECT_EQ(voiced, 20);
  EXPECT_EQ(semiVoiced, 5);
  // Then every full-width character of WideAsciiTable from ! to ~ back to its ASCII byte.
  std::set<std::string> inverse;
  for (const Entry& wide : Entries(WideAsciiTable)) {
    char key = wide.key[0];
    // Skips the space and the long vowel mark; 0xB0 falls outside the range whether char is signed
    // or not.
    if (key < 0x21 || key > 0x7E) continue;
    EXPECT_EQ(byKey[wide.value], wide.key);
    inverse.insert(wide.value);
  }
  // Positions 81 to 174 are 94 entries, one for each character from ! to ~.
  for (size_t i = hiragana.size(); i < 175; i++) EXPECT_TRUE(inverse.count(entries[i].key)) << i;
  EXPECT_EQ(inverse.size(), 94u);
  EXPECT_EQ(entries[175].key, Sjis("ー"));
  EXPECT_EQ(entries[175].value, "\xb0");
}

}  // namespace
