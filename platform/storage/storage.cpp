#include "device/storage.h"

#include <filesystem>
#include <mutex>
#include <vector>

#include "encoding/utf16.h"
#include "encoding/utf8.h"

namespace storage {
namespace {

std::mutex rootLock;

// The root, guarded by rootLock; never destroyed, so that files can be opened and closed
// while the program's static objects are destroyed at exit.
std::string& RootSetting() {
  static auto* root = new std::string("/");
  return *root;
}

// Adds the components of a path written with '\' or '/' to parts, resolving "." and "..";
// false when ".." would climb above the first of parts.
bool AddComponents(const std::string& path, std::vector<std::string>* parts) {
  size_t begin = 0;
  while (begin <= path.size()) {
    size_t end = path.find_first_of("\\/", begin);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(begin, end - begin);
    if (part == "..") {
      if (parts->empty()) return false;
      parts->pop_back();
    } else if (!part.empty() && part != ".") {
      parts->push_back(part);
    }
    begin = end + 1;
  }
  return true;
}

std::string Join(const std::string& base, const std::vector<std::string>& parts) {
  std::string path = base == "/" ? "" : base;
  for (const std::string& part : parts) path += "/" + part;
  return path.empty() ? "/" : path;
}

}  // namespace

void SetRoot(const std::string& hostDirectory) {
  std::string absolute = hostDirectory.empty()
                             ? "/"
                             : std::filesystem::absolute(hostDirectory).lexically_normal().string();
  while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
  std::lock_guard<std::mutex> hold(rootLock);
  RootSetting() = absolute;
}

std::string Root() {
  std::lock_guard<std::mutex> hold(rootLock);
  return RootSetting();
}

std::optional<std::string> HostPath(const WCHAR* devicePath) {
  if (devicePath == nullptr || devicePath[0] == 0) return std::nullopt;
  // A lone surrogate has no UTF-8 form, so such a path names no host file.
  const std::u16string_view text(devicePath);
  if (!utf16::IsWellFormed(text)) return std::nullopt;
  const std::string path = utf8::FromUtf16(text);
  std::string base = Root();
  std::vector<std::string> parts;
  bool relative = path[0] != '\\' && path[0] != '/';
  if (base == "/" && relative) {
    // The host's own file system: a relative path starts at the working directory.
    std::error_code failed;
    std::string cwd = std::filesystem::current_path(failed).string();
    if (failed) return std::nullopt;
    AddComponents(cwd, &parts);
  }
  if (!AddComponents(path, &parts)) return std::nullopt;
  return Join(base, parts);
}

}  // namespace storage
