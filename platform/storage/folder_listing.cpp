/*
 * Turns host directories into the sorted, filtered lists of a file chooser and does the path
 * arithmetic that goes with them. Functions that touch the disk map the device path through
 * storage::HostPath first and treat a refused path like a missing one. NormalPath, ParentOf,
 * InFolder and the pattern matching work on text alone. Nothing is kept between calls, so a
 * listing shows the folder as it was when it was read.
 */
#include "storage/folder_listing.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "device/storage.h"
#include "encoding/utf8.h"

namespace device {
namespace {

// Folds only A to Z; accented and other letters keep their case and compare as different.
char16_t Folded(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit - u'A' + u'a' : unit; }

// Names that differ only in case fall back to the unfolded comparison, so "L.dic" comes before
// "l.dic" whatever order the host returns them in.
bool LessIgnoringCase(const std::u16string& left, const std::u16string& right) {
  auto folded = [](std::u16string text) {
    std::transform(text.begin(), text.end(), text.begin(), Folded);
    return text;
  };
  std::u16string a = folded(left);
  std::u16string b = folded(right);
  return a != b ? a < b : left < right;
}

// The host's UTF-8 name in UTF-16; nothing for bytes that are not UTF-8.
std::optional<std::u16string> FromUtf8(const std::string& bytes) {
  std::u16string text;
  if (!utf8::ToUtf16(bytes, text)) return std::nullopt;
  return text;
}

// Empty when storage refuses the path, for example one that climbs above the root.
std::optional<std::filesystem::path> HostOf(const std::u16string& path) {
  std::optional<std::string> host = storage::HostPath(path.c_str());
  if (!host) return std::nullopt;
  return std::filesystem::path(*host);
}

bool Matches(std::u16string_view name, std::u16string_view pattern) {
  // Backtracking over the last '*': linear enough for file names.
  size_t n = 0;
  size_t p = 0;
  size_t star = std::u16string_view::npos;
  size_t resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      // Lets '*' match nothing at first and remembers where to return to if the rest does not fit.
      star = p++;
      resume = n;
    } else if (star != std::u16string_view::npos) {
      // Lets the last '*' take one more character and tries the rest again. With "*.s" and "a.b.s"
      // the first '.' fits but 'b' is not 's', so the '*' grows until it covers "a.b".
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // "*.*" also matches a name without a dot: the final ".*" may match nothing.
  if (p + 2 == pattern.size() && pattern[p] == u'.' && pattern[p + 1] == u'*') return true;
  // The name is used up here, so a pattern with characters left over, such as "L.dic" for the name
  // "L", does not match.
  return p == pattern.size();
}

}  // namespace

// Spaces around each pattern are ignored, so "*.dic; *.s" works, and empty patterns are skipped. A
// list with no pattern in it matches no name.
bool MatchesPatterns(std::u16string_view name, std::u16string_view patterns) {
  while (true) {
    size_t end = patterns.find(u';');
    std::u16string_view pattern = patterns.substr(0, end);
    while (!pattern.empty() && pattern.front() == u' ') pattern.remove_prefix(1);
    while (!pattern.empty() && pattern.back() == u' ') pattern.remove_suffix(1);
    if (!pattern.empty() && Matches(name, pattern)) return true;
    if (end == std::u16string_view::npos) return false;
    patterns.remove_prefix(end + 1);
  }
}

bool HasWildcards(std::u16string_view name) {
  return name.find_first_of(u"*?") != std::u16string_view::npos;
}

// "a/.\b\\..\c" becomes "\a\c". A ".." at the root is dropped, whereas storage::HostPath refuses
// such a path, so a path may become valid by being normalized.
std::u16string NormalPath(std::u16string_view path) {
  std::vector<std::u16string> parts;
  std::u16string part;
  auto finish = [&] {
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (char16_t unit : path) {
    if (unit == u'\\' || unit == u'/') {
      finish();
    } else {
      part.push_back(unit);
    }
  }
  // The last part has no separator after it, so it is finished here.
  finish();
  std::u16string normal;
  for (const std::u16string& p : parts) normal += u"\\" + p;
  return normal.empty() ? u"\\" : normal;
}

std::u16string ParentOf(const std::u16string& path) {
  std::u16string normal = NormalPath(path);
  // A normal path begins with a separator, so rfind finds one; index 0 means the root or something
  // directly in it.
  size_t last = normal.rfind(u'\\');
  return last == 0 ? u"\\" : normal.substr(0, last);
}

// The name may be ".." or hold separators: ".." in "\a\b" gives "\a", which is how the u".." entry
// of a listing leads upwards.
std::u16string InFolder(const std::u16string& folder, std::u16string_view name) {
  return NormalPath(NormalPath(folder) + u"\\" + std::u16string(name));
}

bool IsFolder(const std::u16string& path) {
  std::optional<std::filesystem::path> host = HostOf(path);
  // With an error_code the check returns false on a host error instead of throwing.
  std::error_code error;
  return host && std::filesystem::is_directory(*host, error);
}

bool IsFile(const std::u16string& path) {
  std::optional<std::filesystem::path> host = HostOf(path);
  std::error_code error;
  return host && std::filesystem::is_regular_file(*host, error);
}

bool ListFolder(const std::u16string& folder, std::u16string_view patterns,
                std::vector<FolderEntry>& entries) {
  // Cleared before the checks, so the caller gets an empty list when the result is false.
  entries.clear();
  std::optional<std::filesystem::path> host = HostOf(folder);
  std::error_code error;
  if (!host || !std::filesystem::is_directory(*host, error)) return false;
  std::vector<FolderEntry> folders;
  std::vector<FolderEntry> files;
  // A host error while reading ends the loop without an exception, and the entries gathered so far
  // are still listed.
  for (std::filesystem::directory_iterator it(*host, error), end; !error && it != end;
       it.increment(error)) {
    std::optional<std::u16string> name = FromUtf8(it->path().filename().string());
    if (!name || name->empty()) continue;
    // Kept apart from error, which controls the loop: an entry whose kind cannot be read is left
    // out and the walk goes on.
    std::error_code kind;
    if (it->is_directory(kind)) {
      // Folders skip the patterns, so they stay reachable under a filter such as "*.dic".
      folders.push_back(FolderEntry{*name, true});
    } else if (!kind && MatchesPatterns(*name, patterns)) {
      files.push_back(FolderEntry{*name, false});
    }
  }
  auto byName = [](const FolderEntry& a, const FolderEntry& b) { return LessIgnoringCase(a.name, b.name); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  // Compares the normalized path, so "\a\.." counts as the root and gets no u".." entry. It is
  // added after sorting to keep it first.
  if (NormalPath(folder) != u"\\") entries.push_back(FolderEntry{u"..", true});
  entries.insert(entries.end(), folders.begin(), folders.end());
  entries.insert(entries.end(), files.begin(), files.end());
  return true;
}

}  // namespace device
