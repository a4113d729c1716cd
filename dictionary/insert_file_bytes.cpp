// Inserting bytes into the middle of a file in place, through IoBuffer alone.
//
// The tail of the file moves n bytes towards the end in chunks, from the last chunk backwards,
// so that at every step the file still holds every original byte: the part before the chunk
// in place and the part after it shifted by n. A failed read, write or seek therefore loses
// nothing: the shifted part is moved back and the file cut to its old size.
#include <algorithm>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_buffers.h"
#include "dictionary/dictionary_format.h"
#include "dictionary/file_at.h"

namespace {

// Undoes an unfinished shift: the original bytes from moved on stand n bytes further, up to
// size + n; they go back, and the file is cut to size. Always answers 0. A call that fails
// here ends the repair, since with the file failing nothing better can be done.
int MoveBack(HANDLE file, int32_t moved, int32_t size, int32_t n) {
  char* window = IoBuffer + n;
  const int32_t windowBytes = kIoBufferBytes - n;
  for (int32_t at = moved; at < size;) {
    int32_t length = std::min(windowBytes, size - at);
    if (!ReadFileAt(file, at + n, window, length) || !WriteFileAt(file, at, window, length)) return 0;
    at += length;
  }
  if (SetFilePointer(file, size, nullptr, FILE_BEGIN) == static_cast<DWORD>(size)) {
    SetEndOfFile(file);
  }
  return 0;
}

}  // namespace

int InsertFileBytesUnflushed(HANDLE file, int32_t offset, int32_t n) {
  if (n == 0) return 1;
  if (n < 0 || n >= kIoBufferBytes || offset < 0) return 0;
  DWORD end = SetFilePointer(file, 0, nullptr, FILE_END);
  if (end == INVALID_SET_FILE_POINTER || end > kMaxFileBytes - n) return 0;
  auto size = static_cast<int32_t>(end);
  if (offset > size) return 0;

  // IoBuffer holds the n bytes to insert at its front; the rest is the window for the shift.
  char* window = IoBuffer + n;
  const int32_t windowBytes = kIoBufferBytes - n;
  int32_t moved = size;  // the original bytes from here on now stand n bytes further
  while (moved > offset) {
    int32_t length = std::min(windowBytes, moved - offset);
    int32_t from = moved - length;
    if (!ReadFileAt(file, from, window, length)) return MoveBack(file, moved, size, n);
    if (!WriteFileAt(file, from + n, window, length)) {
      // A write may have changed part of its target, which overlaps the chunk's own place:
      // the chunk in hand goes back there first.
      if (!WriteFileAt(file, from, window, length)) return 0;
      return MoveBack(file, moved, size, n);
    }
    moved = from;
  }
  if (!WriteFileAt(file, offset, IoBuffer, n)) return MoveBack(file, offset, size, n);
  return 1;
}

int InsertFileBytes(HANDLE file, int32_t offset, int32_t n) {
  return InsertFileBytesUnflushed(file, offset, n) && FlushFileBuffers(file);
}
