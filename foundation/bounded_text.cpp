#include "foundation/bounded_text.h"

#include <cstring>

namespace {

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace

BoundedText::BoundedText(char* destination, int capacity)
    : destination(destination), capacity(capacity) {
  if (capacity < 1) {
    cut = 1;
    return;
  }
  destination[0] = 0;
}

void BoundedText::Append(const char* text) { Append(text, static_cast<int>(std::strlen(text))); }

void BoundedText::Append(const char* text, int textLength) {
  if (cut) return;
  int room = capacity - 1 - length;
  int taken = 0;
  while (taken < textLength) {
    // A lead byte and its trail go together; a lead byte at the very end stands alone.
    int size = IsLeadByte(static_cast<unsigned char>(text[taken])) && taken + 1 < textLength ? 2 : 1;
    if (taken + size > room) {
      cut = 1;
      break;
    }
    taken += size;
  }
  std::memcpy(destination + length, text, static_cast<size_t>(taken));
  length += taken;
  destination[length] = 0;
}
