#include "encoding/cp932.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

// One iconv conversion of a whole input; empty when iconv refuses it or leaves bytes over.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(handle_);
  }
  bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  std::string Convert(const std::string& input) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    std::string copy = input;
    char output[16];
    char* in = copy.data();
    size_t inLeft = copy.size();
    char* out = output;
    size_t outLeft = sizeof output;
    if (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
      return "";
    }
    return std::string(output, sizeof output - outLeft);
  }

 private:
  iconv_t handle_;
};

std::string CodeBytes(int code) {
  if (code < 0x100) return std::string(1, static_cast<char>(code));
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// iconv's reading of a code as one UTF-16 unit, or -1.
int32_t IconvUnit(Iconv& decoder, int code) {
  std::string text = decoder.Convert(CodeBytes(code));
  if (text.size() != 2) return -1;
  return static_cast<unsigned char>(text[0]) | static_cast<unsigned char>(text[1]) << 8;
}

// iconv's code for a unit, or -1.
int32_t IconvCode(Iconv& encoder, int unit) {
  std::string code =
      encoder.Convert({static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)});
  if (code.size() == 1) return static_cast<unsigned char>(code[0]);
  if (code.size() == 2)
    return static_cast<unsigned char>(code[0]) << 8 | static_cast<unsigned char>(code[1]);
  return -1;
}

TEST(Cp932Test, ReadsEveryCodeAsIconvDoes) {
  Iconv decoder("UTF-16LE", "CP932");
  ASSERT_TRUE(decoder.ok());
  int assigned = 0;
  for (int code = 0; code < 0x10000; ++code) {
    // A two-byte input whose first byte is no lead byte is two characters, not one code.
    bool isCode = code < 0x100 ? !cp932::IsLeadByte(static_cast<unsigned char>(code))
                               : cp932::IsLeadByte(static_cast<unsigned char>(code >> 8));
    int32_t expected = isCode ? IconvUnit(decoder, code) : -1;
    ASSERT_EQ(cp932::ToUnicode(static_cast<uint16_t>(code)), expected) << std::hex << code;
    if (expected >= 0) ++assigned;
  }
  EXPECT_EQ(assigned, 191 + 9604);  // single bytes, double-byte codes
}

TEST(Cp932Test, WritesEveryUnitAsIconvDoesButYenAndOverline) {
  Iconv encoder("CP932", "UTF-16LE");
  ASSERT_TRUE(encoder.ok());
  for (int unit = 0; unit < 0x10000; ++unit) {
    int32_t expected = -1;
    bool surrogate = unit >= 0xD800 && unit < 0xE000;
    if (!surrogate && unit != 0x00A5 && unit != 0x203E) expected = IconvCode(encoder, unit);
    ASSERT_EQ(cp932::FromUnicode(static_cast<char16_t>(unit)), expected) << std::hex << unit;
  }
}

TEST(Cp932Test, EveryWrittenCodeReadsBackExceptTheJisReadings) {
  for (int unit = 0; unit < 0x10000; ++unit) {
    int32_t code = cp932::FromUnicode(static_cast<char16_t>(unit));
    if (code < 0) continue;
    int32_t back = cp932::ToUnicode(static_cast<uint16_t>(code));
    if (back != unit) {
      EXPECT_THAT(unit, testing::AnyOf(0x00A2, 0x00A3, 0x00AC, 0x2014, 0x2016, 0x2212, 0x301C))
          << std::hex << unit << " -> " << code << " -> " << back;
    }
  }
}

// The awkward cases, pinned independently of iconv.
TEST(Cp932Test, PinnedCodes) {
  struct Case {
    char16_t unit;
    int32_t code;
  };
  const Case writes[] = {
      {u'\\', 0x5C},
      {u'~', 0x7E},
      {u'\0', 0x00},
      {u'\u00A5', -1},  // yen sign: iconv would write 0x5C, which reads back as '\\'
      {u'\u203E', -1},  // overline: iconv would write 0x7E
      {u'\uFF61', 0xA1},
      {u'\uFF9F', 0xDF},
      {u'\u3042', 0x82A0},
      {u'\u7E8A', 0xFA5C},  // also 0xED40 (NEC-selected): the IBM extension wins
      {u'\u2170', 0xFA40},  // small roman one: also 0xEEEF
      {u'\uFF07', 0xFA56},  // full-width apostrophe: also 0xEEFB
      {u'\u2252', 0x81E0},  // JIS X 0208 over NEC row 13 (0x8790)
      {u'\u2160', 0x8754},  // NEC row 13 over the IBM extension (0xFA4A)
      {u'\u2235', 0x81E6},  // three codes: JIS X 0208 over 0x879A and 0xFA5B
      {u'\uFF5E', 0x8160},  // the wave dash, in either spelling
      {u'\u301C', 0x8160},
      {u'\u2015', 0x815C},
      {u'\u2014', 0x815C},
      {u'\uE000', 0xF040},  // user-defined area
      {u'\u0080', -1},
      {char16_t{0xD800}, -1},
      {u'\uFFFD', -1},
  };
  for (const Case& c : writes) {
    EXPECT_EQ(cp932::FromUnicode(c.unit), c.code) << std::hex << static_cast<int>(c.unit);
  }
  struct Read {
    uint16_t code;
    int32_t unit;
  };
  const Read reads[] = {
      {0x5C, 0x5C},     {0x7E, 0x7E},     {0x80, -1},       {0xA0, -1},     {0xFD, -1},
      {0xFF, -1},       {0x81, -1},       {0x8160, 0xFF5E}, {0x815C, 0x2015},
      {0xED40, 0x7E8A}, {0xEEEF, 0x2170}, {0x8790, 0x2252}, {0xFA4A, 0x2160},
      {0x8540, -1},  // unassigned row
      {0x827F, -1},  // 0x7F is no trail byte
      {0x8130, -1},  // below the trail bytes
      {0x81FD, -1},  // above them
      {0x4142, -1},  // 0x41 is no lead byte
  };
  for (const Read& r : reads) {
    EXPECT_EQ(cp932::ToUnicode(r.code), r.unit) << std::hex << r.code;
  }
}

}  // namespace
