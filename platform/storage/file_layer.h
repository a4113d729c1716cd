// An open file's bytes as the device's file calls reach them, one layer over another: the host
// file at the bottom (storage/host_file.h), the read-ahead (storage/read_ahead.h) above it. A
// layer works on absolute offsets; the handle keeps the file position.
#pragma once

#include <cstddef>
#include <cstdint>

namespace storage {

class FileLayer {
 public:
  virtual ~FileLayer() = default;

  // Reads up to count bytes at offset into `into`; fewer at the end of the file. *got is the
  // number of bytes read, also when the answer is false (those that came before the failure).
  virtual bool ReadAt(int64_t offset, char* into, size_t count, size_t* got) = 0;
  // Writes count bytes at offset; a gap past the end of the file reads as NUL bytes. *put is
  // the number of bytes written, also when the answer is false.
  virtual bool WriteAt(int64_t offset, const char* bytes, size_t count, size_t* put) = 0;
  // Cuts the file to size bytes, or extends it with NUL bytes.
  virtual bool Resize(int64_t size) = 0;
  // Puts everything written so far onto the storage.
  virtual bool Flush() = 0;
  // The file's size in bytes, or -1 when it cannot be told.
  virtual int64_t Size() = 0;
};

}  // namespace storage
