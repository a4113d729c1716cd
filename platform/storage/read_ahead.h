// The read-ahead of one handle, as a system's file cache keeps it: a window of the file's bytes,
// filled by one large read from the layer below, that serves the small reads a program makes
// one after the other. It moves forward from a read that it does not hold, and backwards when
// the read ends where it begins, so that a file walked from its end is served too. Reads of
// half the window or more go straight to the layer below.
//
// Only a handle that holds its file exclusively has one, so the handle's own writes and
// resizes are the only changes the file sees: each passes down first, and then what reached the
// file is copied into the window (a resize cuts it), which so always holds the file's bytes.
#pragma once

#include <memory>
#include <new>

#include "storage/file_layer.h"

namespace storage {

class ReadAhead : public FileLayer {
 public:
  static constexpr size_t kWindowBytes = 64 * 1024;

  explicit ReadAhead(FileLayer& below) : below_(below) {}

  bool ReadAt(int64_t offset, char* into, size_t count, size_t* got) override;
  bool WriteAt(int64_t offset, const char* bytes, size_t count, size_t* put) override;
  bool Resize(int64_t size) override;
  bool Flush() override { return below_.Flush(); }
  int64_t Size() override { return below_.Size(); }

 private:
  // Whether the window can answer a read of [offset, offset + count): it holds every byte of
  // it, or every byte up to the end of the file.
  bool Answers(int64_t offset, size_t count) const {
    return offset >= start_ && (offset + static_cast<int64_t>(count) <= end() || reachesEnd_);
  }
  int64_t end() const { return start_ + static_cast<int64_t>(length_); }
  void Empty();
  // Fills the window with the bytes from start on; false (and an empty window) on a failure.
  bool Fill(int64_t start);

  // The window starts on a page. The host's copy into it is far slower where it starts a few
  // bytes into a cache line (ten times, for a start 16 bytes in, on the processors measured),
  // and where the heap puts an allocation of this size varies from program to program.
  static constexpr std::align_val_t kWindowAlignment{4096};
  struct FreeWindow {
    void operator()(char* window) const { ::operator delete[](window, kWindowAlignment); }
  };

  FileLayer& below_;
  std::unique_ptr<char[], FreeWindow> window_;  // kWindowBytes, allocated at the first fill
  int64_t start_ = 0;               // the file offset of the window's first byte
  size_t length_ = 0;               // how many of the window's bytes hold the file's
  bool reachesEnd_ = false;         // whether the file ends where the window's bytes end
};

}  // namespace storage
