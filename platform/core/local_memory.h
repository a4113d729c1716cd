// Where LocalAlloc takes its blocks from: std::malloc, unless a test puts in a source that
// answers with memory already written on (as reused memory is), so that what LMEM_ZEROINIT
// clears shows. Blocks go back with std::free, so a source hands out memory from std::malloc.
#pragma once

#include <cstddef>

namespace device {

using MemorySource = void* (*)(std::size_t bytes);

// Answers the source it replaces; null puts std::malloc back.
MemorySource SetLocalMemorySource(MemorySource source);

}  // namespace device
