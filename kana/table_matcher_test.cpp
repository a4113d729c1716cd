#include "kana/table_matcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kana/conversion_tables.h"
#include "sjis_text.h"

namespace {

using testing_files::Sjis;

struct MatchCase {
  const char* input;
  const char* value;  // UTF-8, or null when nothing matches
  int keyLength;
};

const MatchCase kRomajiMatches[] = {
    {"K", nullptr, 0},  // no key is a prefix of a consonant alone
    {"SH", nullptr, 0},
    {"SHA", "しゃ", 3},
    {"SHAK", "しゃ", 3},  // what follows the key is not examined
    {"KYOTO", "きょ", 3},
    {"ka", nullptr, 0},  // keys are upper case
    {"KA", "か", 2},
    {"N'X", "ん", 2},
    {"NNA", "ん", 2},
    {"", nullptr, 0},
    {"-", "ー", 1},
    {"XTU", nullptr, 0},
};

TEST(TableMatcherTest, RomajiMatcherFindsTheEntryThatBeginsTheInput) {
  for (const MatchCase& c : kRomajiMatches) {
    int keyLength = -7;
    const char* value = "untouched";
    RomajiMatcher.input = c.input;
    RomajiMatcher.keyLength = &keyLength;
    RomajiMatcher.value = &value;
    int matched = RomajiMatcher.Match();
    if (c.value == nullptr) {
      EXPECT_EQ(matched, 0) << c.input;
      EXPECT_EQ(keyLength, -7) << c.input << ": nothing is stored without a match";
      EXPECT_STREQ(value, "untouched") << c.input;
    } else {
      EXPECT_EQ(matched, 1) << c.input;
      EXPECT_EQ(keyLength, c.keyLength) << c.input;
      EXPECT_EQ(std::string(value), Sjis(c.value)) << c.input;
    }
  }
}

TEST(TableMatcherTest, TheValuePointsIntoTheTable) {
  int keyLength = 0;
  const char* value = nullptr;
  WideAsciiMatcher.input = "~";
  WideAsciiMatcher.keyLength = &keyLength;
  WideAsciiMatcher.value = &value;
  ASSERT_EQ(WideAsciiMatcher.Match(), 1);
  // The entry "~", TAB, ～ in place: the value's address stands right after the TAB.
  EXPECT_EQ(std::string(value - 2), "~\t\x81\x60");
}

using Transform = void (*)(const char*, char*, int);

struct TransformCase {
  const char* name;
  Transform transform;
  std::string source;    // Shift-JIS
  std::string expected;  // Shift-JIS
};

const TransformCase kTransforms[] = {
    {"katakana", ToKatakana, Sjis("きゃっと"), Sjis("キャット")},
    {"katakana ヴ has no entry", ToKatakana, Sjis("ヴぁ"), Sjis("ヴァ")},
    {"katakana leaves ASCII", ToKatakana, Sjis("かk"), Sjis("カk")},
    {"half voiced", ToHalfKana, Sjis("が"), "\xb6\xde"},
    {"half semi-voiced", ToHalfKana, Sjis("ぱ"), "\xca\xdf"},
    {"half small wa", ToHalfKana, Sjis("ゎ"), "\xdc"},
    {"half wide ASCII", ToHalfKana, Sjis("ＡＢ１"), "AB1"},
    {"half long vowel", ToHalfKana, Sjis("らーめん"), "\xd7\xb0\xd2\xdd"},
    {"half no entry", ToHalfKana, Sjis("「」、。・￣　"), Sjis("「」、。・￣　")},
    // モ is 83 82: its second byte and the あ after it must not be read as ｂ (82 82).
    {"half second byte", ToHalfKana, Sjis("モあ"), Sjis("モ") + "\xb1"},
    {"wide", ToWideAscii, "a-b", "\x82\x81\x81\x7c\x82\x82"},
    {"wide backslash", ToWideAscii, "\\", "\x81\x8f"},
    // ソ is 83 5C: its second byte is a backslash, which must stay part of ソ.
    {"wide second byte", ToWideAscii, Sjis("ソ"), Sjis("ソ")},
    {"wide half long vowel", ToWideAscii, "\xb0", Sjis("ー")},
    {"katakana empty", ToKatakana, "", ""},
    {"half empty", ToHalfKana, "", ""},
    {"wide empty", ToWideAscii, "", ""},
    {"lone lead byte at the end", ToWideAscii, "a\x82", "\x82\x81\x82"},
    {"katakana lone lead byte", ToKatakana, Sjis("か") + "\x83", Sjis("カ") + "\x83"},
};

TEST(TableMatcherTest, TransformsReplaceEveryKeyAndPassTheRestThrough) {
  for (const TransformCase& c : kTransforms) {
    char destination[64];
    std::memset(destination, 'Z', sizeof destination);
    c.transform(c.source.c_str(), destination, sizeof destination);
    EXPECT_EQ(std::string(destination), c.expected) << c.name;
  }
}

TEST(TableMatcherTest, TransformTextWorksWithAnyMatcher) {
  char destination[32];
  TransformText(RomajiMatcher, "KYOTO-1K", destination, sizeof destination);
  EXPECT_EQ(std::string(destination), Sjis("きょとー１K"));
}

struct CutCase {
  Transform transform;
  std::string source;
  int capacity;
  std::string expected;
};

const CutCase kCuts[] = {
    {ToKatakana, Sjis("かな"), 5, Sjis("カナ")},
    {ToKatakana, Sjis("かな"), 4, Sjis("カ")},  // never half of ナ
    {ToKatakana, Sjis("かな"), 2, ""},
    {ToKatakana, Sjis("あb"), 2, ""},      // b would fit but comes after the cut
    {ToHalfKana, Sjis("がa"), 2, "\xb6"},  // ｶ and ﾞ are two characters
    {ToWideAscii, "ab", 4, "\x82\x81"},
    {ToWideAscii, Sjis("ソa"), 2, ""},  // the whole ソ or nothing
    {ToWideAscii, "a", 1, ""},
};

TEST(TableMatcherTest, TransformsCutAtACharacterBoundary) {
  for (const CutCase& c : kCuts) {
    char destination[16];
    std::memset(destination, 'Z', sizeof destination);
    c.transform(c.source.c_str(), destination, c.capacity);
    EXPECT_EQ(std::string(destination), c.expected)
        << testing_files::Utf8(c.source) << " in " << c.capacity;
    EXPECT_EQ(destination[c.capacity], 'Z') << "wrote past " << c.capacity;
  }
  char untouched[2] = {'Z', 'Z'};
  ToKatakana(Sjis("か").c_str(), untouched, 0);
  EXPECT_EQ(untouched[0], 'Z');
}

TEST(TableMatcherTest, UpperCaseAsciiChangesOnlyLowerCaseLetters) {
  char text[] = "kya'Zz{`\x82\xa0\xe0";
  EXPECT_EQ(UpperCaseAscii(text), text);
  EXPECT_STREQ(text, "KYA'ZZ{`\x82\xa0\xe0");
  char sjis[] = "\x83\x61";  // ヂ: its second byte is a, and changes like any other
  EXPECT_STREQ(UpperCaseAscii(sjis), "\x83\x41");
}

}  // namespace
