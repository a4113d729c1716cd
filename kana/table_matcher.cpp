#include "kana/table_matcher.h"

#include "foundation/bounded_text.h"
#include "kana/conversion_tables.h"

namespace {

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace

int TableMatcher::Match() {
  if (input == nullptr) return 0;
  const char* entry = table;
  while (entry[0] != 0) {
    int length = 0;
    // The input's NUL never equals a key byte, so a shorter input fails here too.
    while (entry[length] != '\t' && entry[length] == input[length]) length++;
    if (entry[length] == '\t') {
      if (keyLength != nullptr) *keyLength = length;
      if (value != nullptr) *value = entry + length + 1;
      return 1;
    }
    while (*entry != '\t') entry++;
    entry++;
    while (*entry != 0) entry++;
    entry++;
  }
  return 0;
}

void TransformText(TableMatcher& matcher, const char* source, char* destination, int capacity) {
  if (destination == nullptr) return;
  BoundedText out(destination, capacity);
  if (source == nullptr) return;
  int keyLength = 0;
  const char* value = nullptr;
  matcher.keyLength = &keyLength;
  matcher.value = &value;
  const char* position = source;
  while (*position != 0 && !out.WasCut()) {
    matcher.input = position;
    if (matcher.Match()) {
      out.Append(value);
      position += keyLength;
      continue;
    }
    // A double-byte character without an entry goes whole, so its second byte is never taken
    // for the start of a key; a lead byte just before the NUL goes alone.
    int size = IsLeadByte(static_cast<unsigned char>(position[0])) && position[1] != 0 ? 2 : 1;
    out.Append(position, size);
    position += size;
  }
}

void ToKatakana(const char* source, char* destination, int capacity) {
  TransformText(KatakanaMatcher, source, destination, capacity);
}

void ToHalfKana(const char* source, char* destination, int capacity) {
  TransformText(HalfKanaMatcher, source, destination, capacity);
}

void ToWideAscii(const char* source, char* destination, int capacity) {
  TransformText(WideAsciiMatcher, source, destination, capacity);
}

char* UpperCaseAscii(char* text) {
  if (text == nullptr) return text;
  for (char* byte = text; *byte != 0; byte++) {
    if (*byte >= 'a' && *byte <= 'z') *byte = static_cast<char>(*byte - 'a' + 'A');
  }
  return text;
}
