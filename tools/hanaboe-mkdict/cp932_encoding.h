// Unicode text to code page 932 bytes as the importer writes them.
#pragma once

#include <string>
#include <string_view>

namespace mkdict {

// The code page 932 bytes of text, where the JIS X 0208 reading of a character on which the
// two tables differ stands for its code page 932 counterpart (U+301C for U+FF5E); false when
// a character has no code.
bool EncodeCp932(std::u32string_view text, std::string* bytes);

}  // namespace mkdict
