// The 32-bit .res file that Win32 linkers take: an empty first entry that marks the format, then
// each resource's header (sizes, type, name, memory flags, language) and its bytes, every part
// aligned to 4 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "compiled_resource.h"

namespace rc {

std::vector<uint8_t> EncodeResFile(const std::vector<CompiledResource>& resources);

}  // namespace rc
