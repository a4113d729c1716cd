// The memory of the loaded block: its entries, their candidates and all their texts, taken one
// after the other from chunks of 64 KiB and given up all at once when the block is replaced.
// A block holds tens of thousands of small pieces; one allocation per piece would cost more
// than reading the block from the file. The chunks of a replaced block serve the next one, so
// that loading block after block does not ask the system for fresh pages each time; they go
// back when the arena is destroyed.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>

class BlockArena {
 public:
  static constexpr size_t kChunkBytes = 64 * 1024;

  BlockArena() = default;
  BlockArena(const BlockArena&) = delete;
  BlockArena& operator=(const BlockArena&) = delete;
  ~BlockArena();

  // size bytes (at least 1) at a multiple of alignment (a power of two), or null when memory ran
  // out or the piece does not fit a chunk.
  void* Allocate(size_t size, size_t alignment) {
    size_t at = (used + alignment - 1) & ~(alignment - 1);
    if (at + size > kChunkBytes) return AllocateInNewChunk(size, alignment);
    used = at + size;
    return chunk + at;
  }
  // A copy of length bytes and a NUL, or null. The text lies in a buffer whose bytes may be
  // read up to readable bytes from text on (readable >= length). A short text then goes over in
  // one 32-byte copy without a call, where both the buffer and the chunk have room for it; the
  // bytes it writes past the NUL are the chunk's free space, which the next pieces take over.
  // Nearly every reading and candidate is that short, and a call per copy would cost more than
  // the copy.
  char* CopyText(const char* text, int length, int readable) {
    auto* copy = static_cast<char*>(Allocate(static_cast<size_t>(length) + 1, 1));
    if (copy == nullptr) return nullptr;
    const bool roomForStep = static_cast<size_t>(copy - chunk) + kStep <= kChunkBytes;
    PutText(copy, text, length, readable >= kStep && roomForStep);
    return copy;
  }
  // A Node made from a copy of a text, as CopyText makes it, and more: Node(copy, more...),
  // placed after the copy as Allocate would place it next. Where both fit the chunk, in one
  // step. Null when memory ran out, the copy then made or not.
  template <class Node, class... More>
  Node* NewWithText(const char* text, int length, int readable, More... more) {
    const size_t at =
        (used + static_cast<size_t>(length) + 1 + alignof(Node) - 1) & ~(alignof(Node) - 1);
    // Room for the node, and so for a 32-byte copy of a short text, however short.
    constexpr size_t kRoom = sizeof(Node) > size_t{kStep} ? sizeof(Node) : size_t{kStep};
    if (at + kRoom > kChunkBytes) {
      char* copy = nullptr;
      void* piece =
          CopyTextThenAllocate(text, length, readable, sizeof(Node), alignof(Node), &copy);
      return piece == nullptr ? nullptr : ::new (piece) Node(copy, more...);
    }
    char* copy = chunk + used;
    used = at + sizeof(Node);
    PutText(copy, text, length, readable >= kStep);
    return ::new (chunk + at) Node(copy, more...);
  }
  // Gives up every piece at once; the chunks stay for what is allocated next.
  void Release();

 private:
  void* AllocateInNewChunk(size_t size, size_t alignment);
  // CopyText, into *copy, then Allocate, or null; out of line, since it is seldom needed.
  void* CopyTextThenAllocate(const char* text, int length, int readable, size_t size,
                             size_t alignment, char** copy);
  static constexpr int kStep = 32;  // the copy of a short text

  // The text and its NUL at copy; stepWise: whether kStep bytes may be read at text and
  // written at copy.
  static void PutText(char* copy, const char* text, int length, bool stepWise) {
    if (length <= kStep && stepWise) {
      std::memcpy(copy, text, kStep);
    } else {
      std::memcpy(copy, text, static_cast<size_t>(length));
    }
    copy[length] = 0;
  }

  char* chunk = nullptr;  // the newest chunk in use; its first bytes point to the one before
  // Bytes of the newest chunk in use, its link included; all of them while there is no chunk,
  // so that the first piece asks for one.
  size_t used = kChunkBytes;
  char* spare = nullptr;  // chunks given up, linked the same way
};
