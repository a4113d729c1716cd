// The Win32 file calls over POSIX descriptors, on device paths (platform/storage.h).
//
// A handle is a number from a table of open files, never reused, so a closed or made-up handle
// is refused rather than reaching another file. Sharing is an advisory flock on the open file:
// share mode 0 takes it exclusively, any other mode shared, without waiting; flock locks
// belong to the open file, so a second open conflicts in this process as in any other.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "device/file_faults.h"
#include "device/storage.h"
#include "platform/win32_file.h"

namespace {

struct OpenFile {
  int descriptor;
};

std::mutex tableLock;
uintptr_t nextHandle = 0x1000;  // handles count up in steps of 4, guarded by tableLock

// The open files by handle value, guarded by tableLock. Never destroyed, so that objects
// destroyed at exit (the program's one Dictionary among them) can still close their files.
std::unordered_map<uintptr_t, OpenFile>& OpenFiles() {
  static auto* openFiles = new std::unordered_map<uintptr_t, OpenFile>;
  return *openFiles;
}

// The armed fault and the call counts.
struct FaultState {
  FileCall kind = FileCall::kAny;
  int remaining = 0;  // calls of kind until the failing one; 0 when nothing is armed
  bool fired = false;
  FileCall firedCall = FileCall::kAny;
  int counts[6] = {};  // by FileCall value; kAny counts every call
};
FaultState faults;  // guarded by tableLock

// Counts a call and answers whether it is the one that must fail.
bool CallFails(FileCall call) {
  std::lock_guard<std::mutex> hold(tableLock);
  faults.counts[static_cast<int>(FileCall::kAny)] += 1;
  faults.counts[static_cast<int>(call)] += 1;
  if (faults.remaining == 0) return false;
  if (faults.kind != FileCall::kAny && faults.kind != call) return false;
  faults.remaining -= 1;
  if (faults.remaining > 0) return false;
  faults.fired = true;
  faults.firedCall = call;
  return true;
}

// The descriptor behind a handle, or -1.
int DescriptorOf(HANDLE handle) {
  std::lock_guard<std::mutex> hold(tableLock);
  auto found = OpenFiles().find(reinterpret_cast<uintptr_t>(handle));
  return found == OpenFiles().end() ? -1 : found->second.descriptor;
}

HANDLE AddOpenFile(int descriptor) {
  std::lock_guard<std::mutex> hold(tableLock);
  uintptr_t value = nextHandle;
  nextHandle += 4;
  OpenFiles()[value] = OpenFile{descriptor};
  return reinterpret_cast<HANDLE>(value);
}

int OpenFlags(DWORD desiredAccess, DWORD creationDisposition) {
  bool reads = (desiredAccess & GENERIC_READ) != 0;
  bool writes = (desiredAccess & GENERIC_WRITE) != 0;
  int flags = O_CLOEXEC | (reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY);
  switch (creationDisposition) {
    case CREATE_NEW:
      return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
      return flags | O_CREAT;
    case OPEN_EXISTING:
      return flags;
    case TRUNCATE_EXISTING:
      return writes ? flags : -1;
    default:
      return -1;
  }
}

}  // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE) {
  std::optional<std::string> hostPath = storage::HostPath(fileName);
  int flags = OpenFlags(desiredAccess, creationDisposition);
  if (!hostPath || flags == -1) return INVALID_HANDLE_VALUE;
  mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666;
  int descriptor = open(hostPath->c_str(), flags, mode);
  if (descriptor == -1) return INVALID_HANDLE_VALUE;
  struct stat status;
  bool usable = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                flock(descriptor, (shareMode == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
  // Truncation waits for the lock, so that a refused open leaves the held file alone.
  bool truncates = creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING;
  if (!usable || (truncates && ftruncate(descriptor, 0) != 0)) {
    close(descriptor);
    return INVALID_HANDLE_VALUE;
  }
  return AddOpenFile(descriptor);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED) {
  if (bytesRead != nullptr) *bytesRead = 0;
  if (CallFails(FileCall::kRead)) return FALSE;
  int descriptor = DescriptorOf(file);
  if (descriptor == -1 || (buffer == nullptr && bytesToRead > 0)) return FALSE;
  DWORD done = 0;
  while (done < bytesToRead) {
    ssize_t got = read(descriptor, static_cast<char*>(buffer) + done, bytesToRead - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FALSE;
    if (got == 0) break;  // end of file: success with fewer bytes
    done += static_cast<DWORD>(got);
    if (bytesRead != nullptr) *bytesRead = done;
  }
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
               LPOVERLAPPED) {
  if (bytesWritten != nullptr) *bytesWritten = 0;
  if (CallFails(FileCall::kWrite)) return FALSE;
  int descriptor = DescriptorOf(file);
  if (descriptor == -1 || (buffer == nullptr && bytesToWrite > 0)) return FALSE;
  DWORD done = 0;
  while (done < bytesToWrite) {
    ssize_t put = write(descriptor, static_cast<const char*>(buffer) + done, bytesToWrite - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return FALSE;
    done += static_cast<DWORD>(put);
    if (bytesWritten != nullptr) *bytesWritten = done;
  }
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distanceToMove, LONG* distanceToMoveHigh, DWORD moveMethod) {
  if (CallFails(FileCall::kSeek)) return INVALID_SET_FILE_POINTER;
  int descriptor = DescriptorOf(file);
  if (descriptor == -1) return INVALID_SET_FILE_POINTER;
  // Without a high part the distance is a signed 32-bit value and the new position must fit
  // into 32 bits; with one, the two parts form a signed 64-bit distance.
  int64_t distance = distanceToMove;
  if (distanceToMoveHigh != nullptr) {
    distance = static_cast<int64_t>(
        (static_cast<uint64_t>(static_cast<uint32_t>(*distanceToMoveHigh)) << 32) |
        static_cast<uint32_t>(distanceToMove));
  }
  int64_t base = 0;
  if (moveMethod == FILE_CURRENT) {
    base = lseek(descriptor, 0, SEEK_CUR);
  } else if (moveMethod == FILE_END) {
    struct stat status;
    base = fstat(descriptor, &status) == 0 ? status.st_size : -1;
  } else if (moveMethod != FILE_BEGIN) {
    return INVALID_SET_FILE_POINTER;
  }
  if (base < 0 || (distance > 0 && base > INT64_MAX - distance)) return INVALID_SET_FILE_POINTER;
  int64_t target = base + distance;
  if (target < 0) return INVALID_SET_FILE_POINTER;
  if (distanceToMoveHigh == nullptr && target >= static_cast<int64_t>(INVALID_SET_FILE_POINTER)) {
    return INVALID_SET_FILE_POINTER;
  }
  if (lseek(descriptor, target, SEEK_SET) != target) return INVALID_SET_FILE_POINTER;
  if (distanceToMoveHigh != nullptr) *distanceToMoveHigh = static_cast<LONG>(target >> 32);
  return static_cast<DWORD>(target & 0xFFFFFFFFu);
}

BOOL SetEndOfFile(HANDLE file) {
  if (CallFails(FileCall::kTruncate)) return FALSE;
  int descriptor = DescriptorOf(file);
  if (descriptor == -1) return FALSE;
  off_t position = lseek(descriptor, 0, SEEK_CUR);
  return position >= 0 && ftruncate(descriptor, position) == 0 ? TRUE : FALSE;
}

BOOL FlushFileBuffers(HANDLE file) {
  if (CallFails(FileCall::kFlush)) return FALSE;
  int descriptor = DescriptorOf(file);
  return descriptor != -1 && fsync(descriptor) == 0 ? TRUE : FALSE;
}

BOOL CloseHandle(HANDLE object) {
  int descriptor;
  {
    std::lock_guard<std::mutex> hold(tableLock);
    auto found = OpenFiles().find(reinterpret_cast<uintptr_t>(object));
    if (found == OpenFiles().end()) return FALSE;
    descriptor = found->second.descriptor;
    OpenFiles().erase(found);
  }
  return close(descriptor) == 0 ? TRUE : FALSE;  // closing also releases the lock
}

DWORD GetFileAttributesW(LPCWSTR fileName) {
  std::optional<std::string> hostPath = storage::HostPath(fileName);
  struct stat status;
  if (!hostPath || stat(hostPath->c_str(), &status) != 0) return INVALID_FILE_ATTRIBUTES;
  // Read-only is the permission bits' view, which holds also for a privileged process.
  DWORD readOnly = (status.st_mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY : 0;
  if (S_ISDIR(status.st_mode)) return FILE_ATTRIBUTE_DIRECTORY | readOnly;
  return readOnly != 0 ? readOnly : FILE_ATTRIBUTE_NORMAL;
}

namespace file_faults {

void FailCall(FileCall kind, int n) {
  std::lock_guard<std::mutex> hold(tableLock);
  faults.kind = kind;
  faults.remaining = n > 0 ? n : 0;
  faults.fired = false;
  faults.firedCall = FileCall::kAny;
}

void Disarm() { FailCall(FileCall::kAny, 0); }

bool Fired() {
  std::lock_guard<std::mutex> hold(tableLock);
  return faults.fired;
}

FileCall FiredCall() {
  std::lock_guard<std::mutex> hold(tableLock);
  return faults.firedCall;
}

void ResetCounts() {
  std::lock_guard<std::mutex> hold(tableLock);
  for (int& count : faults.counts) count = 0;
}

int CallCount(FileCall kind) {
  std::lock_guard<std::mutex> hold(tableLock);
  return faults.counts[static_cast<int>(kind)];
}

}  // namespace file_faults
