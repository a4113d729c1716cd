// The letter index: the file is opened, and one pass over it records where each letter's first
// reading line starts.
#include <cstring>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_buffers.h"
#include "dictionary/dictionary_format.h"
#include "dictionary/key_line_scanner.h"

void Dictionary::ResetIndex() {
  for (int32_t& offset : letterIndex.offsets) offset = -1;
}

namespace {

// Whether every offset of the open file fits into a signed 32-bit value, leaving the file
// pointer at 0. A size that does not fit into 32 bits makes the seek itself fail.
int FileFitsOffsets(HANDLE file) {
  DWORD size = SetFilePointer(file, 0, nullptr, FILE_END);
  if (size == INVALID_SET_FILE_POINTER || size > kMaxFileBytes) return 0;
  return SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0;
}

}  // namespace

int Dictionary::OpenFile() {
  if (file != INVALID_HANDLE_VALUE) return SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0;
  file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
  return file != INVALID_HANDLE_VALUE;
}

int Dictionary::BuildIndex() {
  ResetIndex();
  if (!OpenFile() || !FileFitsOffsets(file)) return 0;
  KeyLineScanner lines;
  int32_t offset = 0;  // of the byte being looked at
  int found = 0;
  DWORD got = 0;
  while (ReadFile(file, IoBuffer, sizeof IoBuffer, &got, nullptr) && got > 0) {
    for (DWORD i = 0; i < got; ++i, ++offset) {
      if (lines.InRest()) {
        // What follows a key plays no part in the index: on to the line's end.
        const void* lineEnd = std::memchr(IoBuffer + i, '\n', got - i);
        DWORD skipped =
            lineEnd == nullptr
                ? got - i
                : static_cast<DWORD>(static_cast<const char*>(lineEnd) - (IoBuffer + i));
        i += skipped;
        offset += static_cast<int32_t>(skipped);
        if (i == got) break;
      }
      auto byte = static_cast<unsigned char>(IoBuffer[i]);
      if (lines.Take(byte, offset) == KeyLineScanner::kKeyEnd && lines.keyLetter >= 0) {
        int32_t& first = letterIndex.offsets[lines.keyLetter];
        if (first == -1) first = lines.lineStart;  // the first reading line of a letter wins
        found = 1;
      }
    }
  }
  return found;
}
