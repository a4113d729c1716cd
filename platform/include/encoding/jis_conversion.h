// The kanji text library's per-character conversion in progress: each unit goes to the buffer,
// or is only counted while there is none, until a 0 ends the text; later units are ignored until
// the next Start. A counting pass and a writing pass over the same units so give the same count.
// Unit is the system's UTF-16 unit (char16_t on the device, wchar_t on Windows).
#pragma once

namespace cp932 {

template <typename Unit>
class JisConversion {
 public:
  // Starts afresh into buffer; null only counts.
  void Start(Unit* buffer) {
    buffer_ = buffer;
    count_ = 0;
    ended_ = false;
  }

  void Append(Unit unit) {
    if (ended_) return;
    if (buffer_ != nullptr) buffer_[count_] = unit;
    ++count_;
    if (unit == 0) ended_ = true;
  }

  // Units produced since Start, a final 0 included.
  int count() const { return count_; }

 private:
  Unit* buffer_ = nullptr;
  int count_ = 0;
  bool ended_ = false;
};

}  // namespace cp932
