#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/local_memory.h"
#include "platform/win32_memory.h"

namespace {

constexpr unsigned char kLeftOver = 0xA5;

// Memory as std::malloc may hand it out again after a free: written on.
void* WrittenOnMemory(std::size_t bytes) {
  void* memory = std::malloc(bytes);
  if (memory != nullptr) std::memset(memory, kLeftOver, bytes);
  return memory;
}

// LocalAlloc takes its blocks from WrittenOnMemory while it lives.
struct WrittenOnBlocks {
  WrittenOnBlocks() : previous(device::SetLocalMemorySource(WrittenOnMemory)) {}
  ~WrittenOnBlocks() { device::SetLocalMemorySource(previous); }
  device::MemorySource previous;
};

// A fixed block is its own address: written through the handle, it answers its asked size.
TEST(LocalMemoryTest, FixedBlockIsUsableDirectlyAndKnowsItsSize) {
  for (SIZE_T bytes : {SIZE_T{0}, SIZE_T{1}, SIZE_T{236}, SIZE_T{4096}}) {
    SCOPED_TRACE(bytes);
    HLOCAL block = LocalAlloc(LMEM_FIXED, bytes);
    ASSERT_NE(nullptr, block);
    std::memset(block, 0xA5, bytes);
    EXPECT_EQ(bytes, LocalSize(block));
    EXPECT_EQ(nullptr, LocalFree(block));
  }
}

// On memory that held something before: a zero-initialised block is all zeros, a plain one is
// left as it was.
TEST(LocalMemoryTest, ZeroInitClearsTheBlock) {
  WrittenOnBlocks writtenOn;
  for (SIZE_T bytes : {SIZE_T{1}, SIZE_T{300}, SIZE_T{4096}}) {
    SCOPED_TRACE(bytes);
    auto* zeroed = static_cast<unsigned char*>(LocalAlloc(LPTR, bytes));
    auto* plain = static_cast<unsigned char*>(LocalAlloc(LMEM_FIXED, bytes));
    ASSERT_NE(nullptr, zeroed);
    ASSERT_NE(nullptr, plain);
    for (SIZE_T i = 0; i < bytes; ++i) ASSERT_EQ(0, zeroed[i]) << i;
    EXPECT_EQ(kLeftOver, plain[bytes - 1]);
    LocalFree(zeroed);
    LocalFree(plain);
  }
}

// Freeing is answered with null; a block already freed, or never made, is refused (the handle
// comes back) and left alone instead of corrupting the heap.
TEST(LocalMemoryTest, FreeAnswersNullOnceAndRefusesWhatIsNotALiveBlock) {
  HLOCAL block = LocalAlloc(LMEM_FIXED, 16);
  ASSERT_NE(nullptr, block);
  EXPECT_EQ(nullptr, LocalFree(block));
  EXPECT_EQ(0u, LocalSize(block));
  EXPECT_EQ(block, LocalFree(block));

  int notABlock = 0;
  EXPECT_EQ(&notABlock, LocalFree(&notABlock));
  EXPECT_EQ(0u, LocalSize(&notABlock));
  EXPECT_EQ(nullptr, LocalFree(nullptr));
}

TEST(LocalMemoryTest, RefusesMovableBlocksAndImpossibleSizes) {
  const UINT kMoveable = 0x0002;
  EXPECT_EQ(nullptr, LocalAlloc(kMoveable, 16));
  EXPECT_EQ(nullptr, LocalAlloc(LMEM_FIXED, SIZE_T{0x80000000}));
  EXPECT_EQ(nullptr, LocalAlloc(LMEM_FIXED, SIZE_MAX));
}

}  // namespace
