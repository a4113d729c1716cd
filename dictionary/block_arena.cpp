#include "dictionary/block_arena.h"

#include <cstring>
#include <new>

void* BlockArena::AllocateInNewChunk(size_t size, size_t alignment) {
  if (sizeof(char*) + size + alignment > kChunkBytes) return nullptr;
  char* fresh = new (std::nothrow) char[kChunkBytes];
  if (fresh == nullptr) return nullptr;
  std::memcpy(fresh, &chunk, sizeof chunk);
  chunk = fresh;
  // The chunk's own alignment is that of new, which suits every piece of a block.
  size_t at = (sizeof(char*) + alignment - 1) & ~(alignment - 1);
  used = at + size;
  return chunk + at;
}

void BlockArena::Release() {
  while (chunk != nullptr) {
    char* previous;
    std::memcpy(&previous, chunk, sizeof previous);
    delete[] chunk;
    chunk = previous;
  }
  used = 0;
}
