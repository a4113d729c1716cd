// Little-endian bytes as the Win32 resource formats lay them out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// A resource name, type, window class or control text: a number (written 0xFFFF, number) or a
// text (written as UTF-16 with a terminating 0). Class "BUTTON" or ordinal 0x0080.
struct NameOrOrdinal {
  bool isOrdinal = true;
  uint16_t ordinal = 0;  // 0x0080 for the button class
  std::u16string text;   // u"BUTTON" when not an ordinal
};

class ByteWriter {
 public:
  void Byte(uint8_t value) { bytes_.push_back(value); }
  void Word(uint16_t value) {
    Byte(static_cast<uint8_t>(value));
    Byte(static_cast<uint8_t>(value >> 8));
  }
  void Dword(uint32_t value) {
    Word(static_cast<uint16_t>(value));
    Word(static_cast<uint16_t>(value >> 16));
  }
  void Bytes(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
  // UTF-16 units and a terminating 0.
  void Text(const std::u16string& text) {
    for (const char16_t unit : text) Word(unit);
    Word(0);
  }
  void Name(const NameOrOrdinal& name) {
    if (name.isOrdinal) {
      Word(0xFFFF);
      Word(name.ordinal);
    } else {
      Text(name.text);
    }
  }
  // Pads with zero bytes to the next multiple of 4.
  void AlignTo4() {
    while (bytes_.size() % 4 != 0) Byte(0);
  }

  size_t size() const { return bytes_.size(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace rc
