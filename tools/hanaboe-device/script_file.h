// A script read from its file and parsed; each problem as FILE:LINE: MESSAGE.
#pragma once

#include <string>
#include <vector>

#include "tools/hanaboe-device/script.h"

namespace frontend {

// False when the file cannot be read or holds malformed lines; messages then says why, one
// line each.
bool LoadScript(const std::string& path, const std::vector<std::string>& programs, Script& script,
                std::vector<std::string>& messages);

}  // namespace frontend
