#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/win32_memory.h"

namespace {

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

TEST(LocalMemoryTest, ZeroInitClearsTheBlock) {
  const SIZE_T bytes = 300;
  auto* text = static_cast<unsigned char*>(LocalAlloc(LMEM_FIXED | LMEM_ZEROINIT, bytes));
  ASSERT_NE(nullptr, text);
  for (SIZE_T i = 0; i < bytes; ++i) ASSERT_EQ(0, text[i]) << i;
  LocalFree(text);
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
