/*
 * Table-driven tests for finding the coding a file declares on its first line and for mapping that
 * name to an input encoding. The first table pairs whole byte strings with the name expected
 * exactly as written, so UTF-8 keeps its capitals; the second pairs names with an encoding, or
 * with nullopt for a name that must be refused.
 */
#include "coding_cookie.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using mkdict::InputEncoding;

TEST(CodingCookieTest, FindsTheCodingOfTheFirstLine) {
  struct Case {
    std::string bytes;
    std::string coding;
  };
  const Case cases[] = {
      {";; -*- mode: fundamental; coding: euc-jp -*-\nあ /亜/\n", "euc-jp"},
      {";; -*- coding: euc-jis-2004; -*-\n", "euc-jis-2004"},  // office.zipcode's
      {";; -*- coding: euc-jis-2004 -*-", "euc-jis-2004"},
      {"\xEF\xBB\xBF;; -*-Coding:utf-8-*-\r\n", "utf-8"},
      {";; -*- mode: fundamental; CODING:\tUTF-8 ; fill-column: 70 -*-\n", "UTF-8"},
      {";; -*- mode: fundamental -*-\n", ""},
      {";; -*- coding: euc-jp\n-*-\n", ""},  // the second mark is not on the first line
      {";; comment\n;; -*- coding: utf-8 -*-\n", ""},
      {";; coding: utf-8\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mkdict::CookieCoding(c.bytes), c.coding) << c.bytes;
  }
}

TEST(CodingCookieTest, NamesTheEncodingsItReads) {
  struct Case {
    std::string coding;
    std::optional<InputEncoding> encoding;
  };
  const Case cases[] = {
      {"euc-jp", InputEncoding::kEucJp},
      {"japanese-iso-8bit-unix", InputEncoding::kEucJp},
      {"EUC-JAPAN", InputEncoding::kEucJp},
      {"euc-jis-2004", InputEncoding::kEucJis2004},
      {"euc-jisx0213-dos", InputEncoding::kEucJis2004},
      {"utf-8", InputEncoding::kUtf8},
      {"utf-8-with-signature-mac", InputEncoding::kUtf8},
      {"utf-8-unix-unix", std::nullopt},
      {"shift_jis", std::nullopt},
      {"iso-2022-jp", std::nullopt},
      {"euc-jp2", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    // A start value that the EUC rows must see replaced: euc-jp passes only if the call stores
    // kEucJp over it.
    InputEncoding encoding = InputEncoding::kUtf8;
    bool known = mkdict::EncodingOfCoding(c.coding, &encoding);
    EXPECT_EQ(known, c.encoding.has_value()) << c.coding;
    // Keeps *c.encoding from being read on nullopt; a disagreement about known has already failed
    // the check above.
    if (known && c.encoding) {
      EXPECT_EQ(encoding, *c.encoding) << c.coding;
    }
  }
}

}  // namespace
