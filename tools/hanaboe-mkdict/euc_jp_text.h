// EUC-JP, the encoding of SKK dictionaries, for the importer's tests: fixtures are written in
// UTF-8 in the test source and converted by iconv (sjis_text.h), so neither the SKK input nor
// the expected Shift-JIS output comes from the code under test.
#pragma once

#include <string>

#include "sjis_text.h"

namespace mkdict_test {

using testing_files::Sjis;

// UTF-8 text as the EUC-JP bytes of an SKK dictionary.
inline std::string EucJp(const std::string& utf8) {
  return testing_files::Recode(utf8, "EUC-JP", "UTF-8");
}

}  // namespace mkdict_test
