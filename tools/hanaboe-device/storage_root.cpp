/*
 * Settles which host folder holds the device's storage and makes sure it exists, reporting a
 * failure as text in error for the caller to print.
 */
#include "tools/hanaboe-device/storage_root.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace frontend {

bool PrepareStorageRoot(const std::string& given, std::string& root, std::string& error) {
  root = given;
  if (root.empty()) {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An XDG path must be absolute; a relative one is to be ignored.
    if (data != nullptr && data[0] == '/') {
      root = std::string(data) + "/hanaboe";
    } else if (home != nullptr && home[0] != '\0') {
      root = std::string(home) + "/.local/share/hanaboe";
    } else {
      error = "no storage root: HOME is not set; give one with --root DIR";
      return false;
    }
  }
  std::error_code failure;
  // An error here is not yet a failure: the check on the folder itself decides, and the error code
  // only supplies the reason for the message.
  std::filesystem::create_directories(root, failure);
  if (!std::filesystem::is_directory(root)) {
    error = "cannot use " + root + " as the storage root" +
            (failure ? ": " + failure.message() : ": it is not a folder");
    return false;
  }
  return true;
}

}  // namespace frontend
