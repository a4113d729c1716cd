#include "storage/read_ahead.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace storage {

bool ReadAhead::ReadAt(int64_t offset, char* into, size_t count, size_t* got) {
  *got = 0;
  if (count == 0) return true;
  if (!Answers(offset, count)) {
    if (count >= kWindowBytes / 2) return below_.ReadAt(offset, into, count, got);
    const int64_t readEnd = offset + static_cast<int64_t>(count);
    const bool backwards = length_ > 0 && offset < start_ && readEnd >= start_;
    const int64_t start =
        backwards ? std::max<int64_t>(0, readEnd - static_cast<int64_t>(kWindowBytes)) : offset;
    // A window that cannot be filled leaves the read to the layer below, which then reports
    // the failure as it would without a read-ahead.
    if (!Fill(start)) return below_.ReadAt(offset, into, count, got);
  }
  if (offset >= end()) return true;  // at or past the end of the file
  *got = std::min(count, static_cast<size_t>(end() - offset));
  std::memcpy(into, window_.get() + (offset - start_), *got);
  return true;
}

bool ReadAhead::WriteAt(int64_t offset, const char* bytes, size_t count, size_t* put) {
  const bool written = below_.WriteAt(offset, bytes, count, put);
  // The bytes that reached the file, as far as the window holds them.
  const int64_t from = std::max(offset, start_);
  const int64_t to = std::min(offset + static_cast<int64_t>(*put), end());
  if (from < to) {
    std::memcpy(window_.get() + (from - start_), bytes + (from - offset),
                static_cast<size_t>(to - from));
  }
  // Bytes written past the window's end lie beyond what it holds.
  if (offset + static_cast<int64_t>(*put) > end()) reachesEnd_ = false;
  return written;
}

bool ReadAhead::Resize(int64_t size) {
  if (!below_.Resize(size)) {
    Empty();  // what the file holds now is not known
    return false;
  }
  if (size < start_) {
    Empty();
  } else if (size <= end()) {
    length_ = static_cast<size_t>(size - start_);  // the bytes past the new end are gone
    reachesEnd_ = true;
  } else {
    reachesEnd_ = false;  // the NUL bytes of the extension lie past the window
  }
  return true;
}

void ReadAhead::Empty() {
  length_ = 0;
  reachesEnd_ = false;
}

bool ReadAhead::Fill(int64_t start) {
  Empty();
  if (window_ == nullptr) {
    window_.reset(static_cast<char*>(::operator new[](kWindowBytes, kWindowAlignment)));
  }
  start_ = start;
  size_t got = 0;
  if (!below_.ReadAt(start, window_.get(), kWindowBytes, &got)) return false;
  length_ = got;
  reachesEnd_ = got < kWindowBytes;
  return true;
}

}  // namespace storage
