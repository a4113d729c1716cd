#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vorne.h"

namespace {

constexpr WCHAR kUntouched = 0xAAAA;

std::u16string ToUnicode(const std::string& sjis, int* result = nullptr) {
  WCHAR buffer[64];
  int written = VorneSjisToUnicode(sjis.c_str(), buffer, sizeof buffer);
  if (result != nullptr) *result = written;
  return buffer;
}

std::string ToSjis(const std::u16string& text, int* result = nullptr) {
  char buffer[64];
  int written = VorneUnicodeToSjis(text.c_str(), buffer, sizeof buffer);
  if (result != nullptr) *result = written;
  return buffer;
}

TEST(VorneSjisToUnicodeTest, ReadsEachByteSequence) {
  struct Case {
    std::string sjis;
    std::u16string unicode;
  };
  const Case cases[] = {
      {"abc", u"abc"},
      {"\x5C\x7E", u"\\~"},  // backslash and tilde, not yen sign and overline
      {"\x82\xA0\x88\xA4", u"あ愛"},
      {"\xB1\xDF", u"\uFF71\uFF9F"},          // half-width katakana
      {"\x81\x60\x81\x5C", u"\uFF5E\u2015"},  // the code page's wave dash and horizontal bar
      {"\xED\x40\xFA\x5C", u"\u7E8A\u7E8A"},  // both codes of a character read as it
      {"\x85\x40", u"\uFFFD@"},               // unassigned: the trail byte is read again
      {"\x81\x20", u"\uFFFD "},               // invalid trail byte
      {"\x82\xA0\x81", u"あ\uFFFD"},          // a lead byte alone at the end
      {"\x80\xA0\xFD\xFE\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"", u""},
  };
  for (const Case& c : cases) {
    int result = -1;
    EXPECT_EQ(ToUnicode(c.sjis, &result), c.unicode) << c.sjis;
    EXPECT_EQ(result, static_cast<int>(c.unicode.size()));
  }
}

TEST(VorneSjisToUnicodeTest, StaysWithinTheDestinationSize) {
  struct Case {
    int bytes;               // destination size
    std::u16string written;  // what the destination holds afterwards
    bool nothingWritten;     // not even the NUL fits
  };
  const Case cases[] = {
      {0, u"", true},    {1, u"", true},    {2, u"", false},     {3, u"", false},
      {4, u"あ", false}, {5, u"あ", false}, {6, u"あい", false}, {8, u"あいう", false},
  };
  for (const Case& c : cases) {
    std::vector<WCHAR> buffer(8, kUntouched);
    int result = VorneSjisToUnicode("\x82\xA0\x82\xA2\x82\xA4", buffer.data(), c.bytes);
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(result, static_cast<int>(c.written.size()));
    size_t used = c.nothingWritten ? 0 : c.written.size() + 1;
    if (!c.nothingWritten) {
      EXPECT_EQ(std::u16string(buffer.data()), c.written);
    }
    for (size_t i = used; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kUntouched) << i;
  }
}

TEST(VorneUnicodeToSjisTest, WritesEachUnit) {
  struct Case {
    std::u16string unicode;
    std::string sjis;
  };
  const Case cases[] = {
      {u"abc", "abc"},
      {u"\\~", "\x5C\x7E"},
      {u"\u00A5\u203E", "??"},  // yen sign and overline have no code
      {u"あ愛\uFF71", "\x82\xA0\x88\xA4\xB1"},
      {u"\u7E8A\u2170\uFF07", "\xFA\x5C\xFA\x40\xFA\x56"},  // the IBM extension code
      {u"\u2252\u2160", "\x81\xE0\x87\x54"},                // JIS X 0208, then NEC row 13
      {u"\u301C\uFF5E", "\x81\x60\x81\x60"},                // both spellings of the wave dash
      {u"a\U0001F600b", "a?b"},                             // a surrogate pair is one character
      {std::u16string{u'a', char16_t{0xD800}, u'b', char16_t{0xDC00}}, "a?b?"},  // lone halves
      {u"\uFFFD\u0080", "??"},
      {u"", ""},
  };
  for (const Case& c : cases) {
    int result = -1;
    EXPECT_EQ(ToSjis(c.unicode, &result), c.sjis) << c.sjis;
    EXPECT_EQ(result, static_cast<int>(c.sjis.size()));
  }
}

TEST(VorneUnicodeToSjisTest, NeverWritesHalfACharacterOrPastTheSize) {
  struct Case {
    int bytes;            // destination size
    std::string written;  // what the destination holds afterwards
    bool nothingWritten;  // not even the NUL fits
  };
  const Case cases[] = {
      {0, "", true},
      {1, "", false},
      {2, "a", false},
      {3, "a", false},  // あ needs two bytes and the NUL one more
      {4, "a\x82\xA0", false},
      {5, "a\x82\xA0\x62", false},  // 0x62 'b'
      {9, "a\x82\xA0\x62", false},
  };
  for (const Case& c : cases) {
    std::string buffer(10, '\xAA');
    int result = VorneUnicodeToSjis(u"aあb", buffer.data(), c.bytes);
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(result, static_cast<int>(c.written.size()));
    size_t used = c.nothingWritten ? 0 : c.written.size() + 1;
    if (!c.nothingWritten) {
      EXPECT_EQ(std::string(buffer.c_str()), c.written);
    }
    for (size_t i = used; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '\xAA') << i;
  }
}

TEST(VorneTextTest, EveryCodeSurvivesARoundTripThroughUnicode) {
  // Codes that are not the one Windows writes for their character come back as that one.
  int changed = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead < 0xE0) continue;  // single bytes between the lead bytes
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      char sjis[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
      WCHAR unicode[2];
      if (VorneSjisToUnicode(sjis, unicode, sizeof unicode) != 1 || unicode[0] == 0xFFFD) continue;
      char back[3];
      ASSERT_EQ(VorneUnicodeToSjis(unicode, back, sizeof back), 2) << lead << " " << trail;
      WCHAR again[2];
      VorneSjisToUnicode(back, again, sizeof again);
      ASSERT_EQ(again[0], unicode[0]);
      if (back[0] != sjis[0] || back[1] != sjis[1]) ++changed;
    }
  }
  EXPECT_EQ(changed, 398);  // the NEC-selected rows and the NEC row 13 repeats
}

// Runs the per-character conversion over text and then a 0, as the clipboard code does.
std::u16string Convert(void (*convert)(WCHAR), const std::u16string& text, int* count) {
  VorneSetConvBuffer(nullptr);
  for (char16_t unit : text) convert(unit);
  convert(0);
  *count = VorneGetConvCount();
  std::vector<WCHAR> buffer(*count + 4, kUntouched);
  VorneSetConvBuffer(buffer.data());
  for (char16_t unit : text) convert(unit);
  convert(0);
  EXPECT_EQ(VorneGetConvCount(), *count);
  for (size_t i = *count; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kUntouched);
  return std::u16string(buffer.data(), *count);
}

TEST(VorneJisConversionTest, MapsTheCharactersOnWhichTheTablesDiffer) {
  const std::u16string codePage = u"\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2\u2015";
  const std::u16string jis = u"\u301C\u2016\u2212\u00A2\u00A3\u00AC\u2014";
  // Everything else passes unchanged, the other table's spelling too.
  const std::u16string others = u"aあ愛\\~\u00A5\uFF71\U0001F600";
  int count = 0;
  EXPECT_EQ(Convert(VorneUnicodeToJisChar, codePage + others + jis, &count),
            jis + others + jis + u'\0');
  EXPECT_EQ(count, static_cast<int>(codePage.size() + others.size() + jis.size() + 1));
  EXPECT_EQ(Convert(VorneJisToUnicodeChar, jis + others + codePage, &count),
            codePage + others + codePage + u'\0');
  EXPECT_EQ(Convert(VorneUnicodeToJisChar, u"", &count), std::u16string(1, u'\0'));
  EXPECT_EQ(count, 1);
}

TEST(VorneJisConversionTest, AZeroEndsTheTextUntilTheNextBuffer) {
  // The clipboard reader passes the text's own 0 and then a final one.
  WCHAR buffer[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
  VorneSetConvBuffer(buffer);
  for (WCHAR unit : {u'a', u'\uFF5E', u'\0', u'\0', u'b'}) VorneJisToUnicodeChar(unit);
  EXPECT_EQ(VorneGetConvCount(), 3);
  EXPECT_EQ(std::u16string(buffer, 4), (std::u16string{u'a', u'\uFF5E', u'\0', kUntouched}));
  VorneSetConvBuffer(nullptr);
  EXPECT_EQ(VorneGetConvCount(), 0);
  VorneUnicodeToJisChar(u'x');
  EXPECT_EQ(VorneGetConvCount(), 1);
}

}  // namespace
