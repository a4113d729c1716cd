/*
 * Checks the UTF-16 helpers from single units up to whole strings: first the edges of the
 * surrogate ranges, then encoding against decoding, then stepping both ways through text with
 * broken pairs, and last the check of a whole string. Expected values are mostly written out by
 * hand, so the helpers are not only compared with one another.
 */
#include "encoding/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char16_t kHigh = 0xD83D;  // U+1F600 is D83D DE00
constexpr char16_t kLow = 0xDE00;

TEST(Utf16Test, SurrogateRanges) {
  EXPECT_FALSE(utf16::IsSurrogate(0xD7FF));
  EXPECT_TRUE(utf16::IsHighSurrogate(0xD800) && utf16::IsHighSurrogate(0xDBFF));
  EXPECT_FALSE(utf16::IsHighSurrogate(0xDC00));
  EXPECT_TRUE(utf16::IsLowSurrogate(0xDC00) && utf16::IsLowSurrogate(0xDFFF));
  EXPECT_FALSE(utf16::IsLowSurrogate(0xDBFF) || utf16::IsLowSurrogate(0xE000));
  EXPECT_TRUE(utf16::IsSurrogate(0xD800) && utf16::IsSurrogate(0xDFFF));
  EXPECT_FALSE(utf16::IsSurrogate(0xE000));
}

TEST(Utf16Test, AppendAndCombineAreInverse) {
  // The values sit on both sides of each change: U+D7FF and U+E000 enclose the surrogates, U+FFFF
  // is the last code point of one unit and U+10000 the first of two.
  for (char32_t codePoint :
       {U'\0', U'a', U'\uD7FF', U'\uE000', U'\uFFFF', U'\U00010000', U'\U0001F600', U'\U0010FFFF'}) {
    std::u16string text;
    utf16::Append(text, codePoint);
    ASSERT_EQ(text.size(), codePoint < 0x10000 ? 1u : 2u);
    EXPECT_EQ(utf16::CodePointAt(text, 0), codePoint);
    EXPECT_EQ(utf16::UnitsAt(text, 0), text.size());
    EXPECT_EQ(utf16::UnitsBefore(text, text.size()), text.size());
  }
  EXPECT_EQ(utf16::CombineSurrogates(0xD800, 0xDC00), U'\U00010000');
  EXPECT_EQ(utf16::CombineSurrogates(0xDBFF, 0xDFFF), U'\U0010FFFF');
}

// A lone surrogate is a character of its own, one unit long, and keeps its own value.
TEST(Utf16Test, CharacterBoundariesTakeOnlyWholePairs) {
  const std::u16string text{u'a', kHigh, kLow, kHigh, u'b', kLow, kLow, kHigh};
  // Entry 2 is 1 although that unit is the tail of a pair: UnitsAt looks forward from the index,
  // and a low surrogate starts no pair.
  const size_t unitsAt[] = {1, 2, 1, 1, 1, 1, 1, 1};
  const char32_t codePoints[] = {u'a', 0x1F600, kLow, kHigh, u'b', kLow, kLow, kHigh};
  for (size_t at = 0; at < text.size(); ++at) {
    EXPECT_EQ(utf16::UnitsAt(text, at), unitsAt[at]) << at;
    EXPECT_EQ(utf16::CodePointAt(text, at), codePoints[at]) << at;
  }
  // Entry 2 is 2 because the pair ends there; entry 1 is 1 because an end between the two halves
  // has only the high one before it.
  const size_t unitsBefore[] = {1, 1, 2, 1, 1, 1, 1, 1};  // the character ending at text[i]
  for (size_t end = 1; end <= text.size(); ++end) {
    EXPECT_EQ(utf16::UnitsBefore(text, end), unitsBefore[end - 1]) << end;
  }
}

TEST(Utf16Test, WellFormedWhenEverySurrogateIsPaired) {
  EXPECT_TRUE(utf16::IsWellFormed(u""));
  EXPECT_TRUE(utf16::IsWellFormed(u"a\U0001F600\U0010FFFFb"));
  EXPECT_FALSE(utf16::IsWellFormed(std::u16string{u'a', kHigh}));
  EXPECT_FALSE(utf16::IsWellFormed(std::u16string{kLow, u'a'}));
  EXPECT_FALSE(utf16::IsWellFormed(std::u16string{kHigh, u'a', kLow}));
  EXPECT_FALSE(utf16::IsWellFormed(std::u16string{kLow, kHigh}));
  // The second high surrogate pairs with the low one, but the first stays alone, and that is
  // enough to fail.
  EXPECT_FALSE(utf16::IsWellFormed(std::u16string{kHigh, kHigh, kLow}));
}

}  // namespace
