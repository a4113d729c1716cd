// The letter index: the file is opened, and one pass over it records where each letter's first
// reading line starts.
#include <cstring>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_buffers.h"
#include "dictionary/dictionary_format.h"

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
  enum { kLineStart, kKey, kRestOfLine } state = kLineStart;
  int32_t offset = 0;     // of the byte being looked at
  int32_t lineStart = 0;  // of the current line's first byte of 0x20 or above
  int keyLength = 0;
  bool keyTooLong = false;  // such a line is not a reading line
  int found = 0;
  DWORD got = 0;
  while (ReadFile(file, IoBuffer, sizeof IoBuffer, &got, nullptr) && got > 0) {
    for (DWORD i = 0; i < got; ++i, ++offset) {
      if (state == kRestOfLine) {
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
      if (byte == '\n') {
        state = kLineStart;
      } else if (byte < 0x20) {
        // Control bytes stand outside every line's text.
      } else if (state == kLineStart) {
        state = kKey;
        lineStart = offset;
        KeyScratch[0] = static_cast<char>(byte);
        keyLength = 1;
        keyTooLong = false;
      } else if (state == kKey && byte != ' ') {
        if (keyLength < kMaxKeyBytes) {
          KeyScratch[keyLength++] = static_cast<char>(byte);
        } else {
          keyTooLong = true;
        }
      } else if (state == kKey) {
        state = kRestOfLine;
        KeyScratch[keyLength] = 0;
        int letter = keyTooLong ? -1 : LetterOfKey(KeyScratch);
        if (letter >= 0) {
          if (letterIndex.offsets[letter] == -1) letterIndex.offsets[letter] = lineStart;
          found = 1;
        }
      }
    }
  }
  return found;
}
