#include "dictionary/block_arena.h"

#include <cstring>
#include <new>

namespace {

char* NextChunk(char* chunk) {
  char* next;
  std::memcpy(&next, chunk, sizeof next);
  return next;
}

void Link(char* chunk, char* next) { std::memcpy(chunk, &next, sizeof next); }

void FreeChunks(char* chunk) {
  while (chunk != nullptr) {
    char* next = NextChunk(chunk);
    delete[] chunk;
    chunk = next;
  }
}

}  // namespace

BlockArena::~BlockArena() {
  FreeChunks(chunk);
  FreeChunks(spare);
}

void* BlockArena::AllocateInNewChunk(size_t size, size_t alignment) {
  if (sizeof(char*) + size + alignment > kChunkBytes) return nullptr;
  char* fresh = spare;
  if (fresh != nullptr) {
    spare = NextChunk(fresh);
  } else {
    fresh = new (std::nothrow) char[kChunkBytes];
    if (fresh == nullptr) return nullptr;
  }
  Link(fresh, chunk);
  chunk = fresh;
  // The chunk's own alignment is that of new, which suits every piece of a block.
  size_t at = (sizeof(char*) + alignment - 1) & ~(alignment - 1);
  used = at + size;
  return chunk + at;
}

void* BlockArena::CopyTextThenAllocate(const char* text, int length, int readable, size_t size,
                                       size_t alignment, char** copy) {
  *copy = CopyText(text, length, readable);
  return *copy == nullptr ? nullptr : Allocate(size, alignment);
}

void BlockArena::Release() {
  while (chunk != nullptr) {
    char* next = NextChunk(chunk);
    Link(chunk, spare);
    spare = chunk;
    chunk = next;
  }
  used = kChunkBytes;
}
