/*
 * Tests the UTF-8 code at three levels: Decode on chosen byte sequences, Append and Decode against
 * each other over all code points but the surrogates, and the whole-string conversions, where
 * ToUtf16 stops at bad input and FromUtf16 replaces it. The chosen sequences are written out by
 * hand, so a mistake shared by Append and Decode would still show.
 */
#include "encoding/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr char16_t kHigh = 0xD83D;  // U+1F600 is D83D DE00
constexpr char16_t kLow = 0xDE00;

// A maximal subpart is the longest start that could still have become a valid sequence, or one
// byte if there is none. E3 81 followed by A fails with length 2, since both bytes fitted so far;
// E0 80 AF fails with 1, since 80 may not follow E0.
TEST(Utf8Test, DecodesOneSequenceOrItsMaximalSubpart) {
  struct Case {
    std::string bytes;
    char32_t codePoint;  // U+FFFD when ill-formed
    size_t length;
    bool wellFormed;
  };
  // The first row uses a count because a "\0" literal would convert to an empty string. Literals
  // are split before A because a hex escape takes in every hex digit after it, and A is one.
  const Case cases[] = {
      {std::string(1, '\0'), 0, 1, true},
      {"A", U'A', 1, true},
      {"\x7F", 0x7F, 1, true},
      {"\xC2\x80", 0x80, 2, true},
      {"\xDF\xBF", 0x7FF, 2, true},
      {"\xE0\xA0\x80", 0x800, 3, true},
      {"\xE3\x81\x82", U'あ', 3, true},
      {"\xED\x9F\xBF", 0xD7FF, 3, true},  // just below the surrogates
      {"\xEE\x80\x80", 0xE000, 3, true},  // just above them
      {"\xEF\xBF\xBF", 0xFFFF, 3, true},
      {"\xF0\x90\x80\x80", 0x10000, 4, true},
      {"\xF0\x9F\x98\x80", 0x1F600, 4, true},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
      {"\xE3\x81\x82" "A", U'あ', 3, true},  // only the first sequence is read
      // Overlong forms: no byte after the lead is allowed, each byte is a subpart of its own.
      {"\xC0\xAF", 0xFFFD, 1, false},
      {"\xC1\xBF", 0xFFFD, 1, false},
      {"\xE0\x80\xAF", 0xFFFD, 1, false},
      {"\xE0\x9F\xBF", 0xFFFD, 1, false},
      {"\xF0\x8F\xBF\xBF", 0xFFFD, 1, false},
      // Surrogate code points.
      {"\xED\xA0\x80", 0xFFFD, 1, false},
      {"\xED\xBF\xBF", 0xFFFD, 1, false},
      // Above U+10FFFF.
      {"\xF4\x90\x80\x80", 0xFFFD, 1, false},
      {"\xF5\x80\x80\x80", 0xFFFD, 1, false},
      {"\xF7\xBF\xBF\xBF", 0xFFFD, 1, false},
      // Cut short, by the end or by a byte that does not continue: the start is one subpart.
      {"\xC2", 0xFFFD, 1, false},
      {"\xE3\x81", 0xFFFD, 2, false},
      {"\xE3\x81" "A", 0xFFFD, 2, false},
      {"\xF0\x9F\x98", 0xFFFD, 3, false},
      {"\xF0\x9F\x98\xC2\x80", 0xFFFD, 3, false},
      // Bytes that start nothing.
      {"\x80", 0xFFFD, 1, false},
      {"\xBF\xBF", 0xFFFD, 1, false},
      {"\xF8\x88\x80\x80\x80", 0xFFFD, 1, false},
      {"\xFE", 0xFFFD, 1, false},
      {"\xFF", 0xFFFD, 1, false},
  };
  for (const Case& c : cases) {
    // The two bytes in front catch a length counted from the start of the string instead of from
    // the position: C2 80 must give 2, not 4.
    const utf8::Decoded decoded = utf8::Decode("xy" + c.bytes, 2);
    EXPECT_EQ(decoded.codePoint, c.codePoint) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.length, c.length) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.wellFormed, c.wellFormed) << testing::PrintToString(c.bytes);
  }
}

TEST(Utf8Test, EveryCodePointDecodesAsAppendedInTheShortestForm) {
  for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
    // Skips the surrogates, which Decode rejects, leaving 0x110000 - 0x800 = 1,112,064 code
    // points.
    if (codePoint == 0xD800) codePoint = 0xE000;
    std::string bytes;
    utf8::Append(bytes, codePoint);
    const size_t shortest = codePoint < 0x80      ? 1
                            : codePoint < 0x800   ? 2
                            : codePoint < 0x10000 ? 3
                                                  : 4;
    // ASSERT ends the test at the first wrong code point; EXPECT could report over a million
    // failures.
    ASSERT_EQ(bytes.size(), shortest) << std::hex << static_cast<uint32_t>(codePoint);
    const utf8::Decoded decoded = utf8::Decode(bytes, 0);
    ASSERT_TRUE(decoded.wellFormed) << std::hex << static_cast<uint32_t>(codePoint);
    ASSERT_EQ(decoded.codePoint, codePoint);
    ASSERT_EQ(decoded.length, bytes.size());
  }
}

TEST(Utf8Test, ToUtf16IsStrictAndKeepsWhatCameBefore) {
  // The old contents show that out is cleared even when there is nothing to convert.
  std::u16string out = u"old";
  EXPECT_TRUE(utf8::ToUtf16("", out));
  EXPECT_EQ(out, u"");
  EXPECT_TRUE(utf8::ToUtf16("a\xE3\x81\x82\xF0\x9F\x98\x80z", out));
  EXPECT_EQ(out, u"aあ\U0001F600z");
  // Each input starts with ab, so a failed call must leave exactly those two characters, with no
  // replacement character for the bad bytes and nothing from the call before.
  for (const char* bad :
       {"ab\xFF", "ab\xE3\x81", "ab\xC0\xAF", "ab\xED\xA0\x80x", "ab\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(utf8::ToUtf16(bad, out)) << testing::PrintToString(std::string(bad));
    EXPECT_EQ(out, u"ab");
  }
}

TEST(Utf8Test, FromUtf16WritesALoneSurrogateAsTheReplacementCharacter) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  // In the last row the first high surrogate is followed by another high one, so it is replaced
  // alone, and the next two units still form U+1F600.
  const Case cases[] = {
      {u"", ""},
      {u"a\u00E9\u3042\U0001F600\U0010FFFF",
       "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
      {std::u16string{u'a', kHigh}, "a\xEF\xBF\xBD"},                          // high at the end
      {std::u16string{kHigh, u'a'}, "\xEF\xBF\xBD" "a"},                       // high before no low
      {std::u16string{kLow, kHigh}, "\xEF\xBF\xBD\xEF\xBF\xBD"},               // swapped
      {std::u16string{kHigh, kHigh, kLow}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},  // then a pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8::FromUtf16(c.text), c.bytes) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
