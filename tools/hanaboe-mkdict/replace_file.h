// Writes a whole file so that it appears complete or not at all: the bytes go to a temporary
// file next to it, which is renamed over it only once written and flushed.
#pragma once

#include <string>
#include <string_view>

namespace mkdict {

// False with *error naming path and the cause; path is then as it was and no temporary file is
// left behind.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace mkdict
