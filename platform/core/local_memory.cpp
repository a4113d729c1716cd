// Local memory blocks. Live blocks are kept in a table with their sizes, so LocalSize answers
// the size asked for and a stray or second LocalFree is refused instead of corrupting the heap.
#include "core/local_memory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/win32_memory.h"

namespace {

constexpr SIZE_T kLargestBlock = 0x7FFFFFFF;

struct LiveBlocks {
  std::mutex lock;
  std::unordered_map<HLOCAL, SIZE_T> sizes;  // block address -> bytes asked for
};

// Never destroyed, so blocks freed by other objects' destructors at exit are still found.
LiveBlocks& Blocks() {
  static LiveBlocks* blocks = new LiveBlocks;
  return *blocks;
}

std::atomic<device::MemorySource> memorySource{nullptr};

}  // namespace

namespace device {

MemorySource SetLocalMemorySource(MemorySource source) { return memorySource.exchange(source); }

}  // namespace device

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
  if ((flags & ~static_cast<UINT>(LMEM_ZEROINIT)) != LMEM_FIXED || bytes > kLargestBlock) {
    return nullptr;
  }
  // A zero-byte block is still a distinct live block.
  device::MemorySource source = memorySource.load();
  if (source == nullptr) source = std::malloc;
  HLOCAL block = source(bytes == 0 ? 1 : bytes);
  if (block == nullptr) return nullptr;
  if (flags & LMEM_ZEROINIT) std::memset(block, 0, bytes);
  LiveBlocks& blocks = Blocks();
  std::lock_guard<std::mutex> guard(blocks.lock);
  blocks.sizes[block] = bytes;
  return block;
}

SIZE_T LocalSize(HLOCAL block) {
  LiveBlocks& blocks = Blocks();
  std::lock_guard<std::mutex> guard(blocks.lock);
  auto found = blocks.sizes.find(block);
  return found == blocks.sizes.end() ? 0 : found->second;
}

HLOCAL LocalFree(HLOCAL block) {
  if (block == nullptr) return nullptr;
  LiveBlocks& blocks = Blocks();
  {
    std::lock_guard<std::mutex> guard(blocks.lock);
    if (blocks.sizes.erase(block) == 0) return block;
  }
  std::free(block);
  return nullptr;
}
