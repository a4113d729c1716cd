/*
 * Keeps the registry's tree in one file, which is replaced rather than rewritten in place.
 * LoadHiveFile reads and parses it; on a fault it empties the tree and has MoveAside rename the
 * file, so that the next save does not destroy what could not be read. SaveHiveFile writes a whole
 * new file beside the old one and swaps it in by rename. The helpers hand failures back through
 * errno, which must therefore be read before another call can change it.
 */
#include "storage/registry_hive_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace registry_hive {

namespace {

void Report(const std::string& message) { std::fprintf(stderr, "hanaboe: %s\n", message.c_str()); }

std::string Reason(int error) { return std::strerror(error); }

// The whole file into text; false with errno set when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  text.clear();
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // close may set errno itself, and the caller reports the read's error.
      int error = errno;
      ::close(fd);
      errno = error;
      return false;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    // write may take fewer bytes than asked, so the loop goes on from there.
    done += static_cast<size_t>(put);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Renames path to path.damaged-N without replacing an earlier one; answers the new name, or an
// empty string with errno set.
std::string MoveAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    std::string aside = path + ".damaged-" + std::to_string(n);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL) return "";
    // A file system without RENAME_NOREPLACE: look first, then rename.
    struct stat existing;
    // lstat rather than stat, so that a link leading nowhere also counts as a name in use.
    if (::lstat(aside.c_str(), &existing) == 0) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    return "";
  }
  errno = EEXIST;
  return "";
}

}  // namespace

bool LoadHiveFile(const std::string& path, RegistryKey& root) {
  std::string text;
  std::string fault;
  if (!ReadWholeFile(path, text)) {
    // A missing file is no fault: root stays as the caller passed it and nothing is reported.
    if (errno == ENOENT) return true;
    fault = "cannot be read (" + Reason(errno) + ")";
  } else {
    HiveError error;
    if (ParseHive(text, root, error)) return true;
    fault = "line " + std::to_string(error.line) + ": " + error.reason;
  }
  // Parsing may have filled part of the tree before the fault.
  root = RegistryKey();
  std::string aside = MoveAside(path);
  if (aside.empty()) {
    Report("registry hive " + path + ", " + fault + "; it could not be kept aside (" +
           Reason(errno) + "), so the registry starts empty and changes are not saved");
    return false;
  }
  Report("registry hive " + path + ", " + fault + "; kept aside as " + aside +
         "; the registry starts empty");
  return true;
}

bool SaveHiveFile(const std::string& path, const RegistryKey& root) {
  std::string text = FormatHive(root);
  std::string temporary = path + ".new";
  // O_TRUNC clears what an interrupted save may have left under the temporary name.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Report("cannot save the registry hive " + path + ": " + temporary + ": " + Reason(errno));
    return false;
  }
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    Report("cannot save the registry hive " + path + ": " + temporary + ": " + Reason(error));
    return false;
  }
  // Comes after fsync, so that the hive's name is not moved onto data that has yet to reach the
  // disk.
  if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    Report("cannot save the registry hive " + path + ": " + Reason(error));
    return false;
  }
  // The rename itself reaches the disk with the folder.
  int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // By now the new file is in place, so a folder that cannot be opened or flushed does not turn
  // the save into a failure.
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

}  // namespace registry_hive
