#include "storage/host_file.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "storage/power_cut.h"

namespace storage {

HostFile::~HostFile() { Close(); }

bool HostFile::ReadAt(int64_t offset, char* into, size_t count, size_t* got) {
  *got = 0;
  if (power_cut_state::Off()) return false;
  while (*got < count) {
    ssize_t read = pread(descriptor_, into + *got, count - *got, offset + *got);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return false;
    if (read == 0) break;  // the end of the file
    *got += static_cast<size_t>(read);
  }
  return true;
}

bool HostFile::WriteAt(int64_t offset, const char* bytes, size_t count, size_t* put) {
  *put = 0;
  if (!power_cut_state::Admit()) return false;
  power_cut_state::BeforeWrite(path_, descriptor_, offset, count);
  bool written = Write(offset, bytes, count, put);
  power_cut_state::AfterWrite(path_, descriptor_, offset, *put);
  return written;
}

bool HostFile::Write(int64_t offset, const char* bytes, size_t count, size_t* put) {
  while (*put < count) {
    ssize_t written = pwrite(descriptor_, bytes + *put, count - *put, offset + *put);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    *put += static_cast<size_t>(written);
  }
  return true;
}

bool HostFile::Resize(int64_t size) {
  if (!power_cut_state::Admit()) return false;
  int64_t before = Size();
  int64_t from = std::min(before, size);
  auto count = static_cast<size_t>(std::max(before, size) - from);
  power_cut_state::BeforeWrite(path_, descriptor_, from, count);
  bool resized = ftruncate(descriptor_, size) == 0;
  power_cut_state::AfterWrite(path_, descriptor_, from, count);
  return resized;
}

// The file's bytes and what is needed to read them back (its size) reach the disk; its times
// need not, which spares a journal commit on every learning.
bool HostFile::Flush() {
  if (!power_cut_state::Admit()) return false;
  if (fdatasync(descriptor_) != 0) return false;
  power_cut_state::Durable(path_);
  return true;
}

int64_t HostFile::Size() {
  struct stat status;
  return fstat(descriptor_, &status) == 0 ? status.st_size : -1;
}

bool HostFile::Close() {
  if (descriptor_ == -1) return true;
  int closed = close(descriptor_);
  descriptor_ = -1;
  return closed == 0;
}

}  // namespace storage
