// Local memory blocks, as the clipboard takes them. Only fixed blocks exist, as on Windows CE:
// the handle LocalAlloc answers is the block's address, usable directly.
#pragma once

#include "platform/win32_types.h"

typedef ULONG_PTR SIZE_T;

#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// A block of `bytes` bytes (zeroed with LMEM_ZEROINIT), or null when the flags ask for anything
// but a fixed block, or the memory is not there. A block is at most 0x7FFFFFFF bytes, as in a
// 32-bit address space.
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
// The size the block was asked with; 0 for anything that is not a live block.
SIZE_T LocalSize(HLOCAL block);
// Null once the block is freed (and for null); the handle itself when it is not a live block,
// which is then left alone.
HLOCAL LocalFree(HLOCAL block);
