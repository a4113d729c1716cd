// The device storage as the file chooser sees it: device paths (u"\\My Documents\\L.dic"),
// the folders and files of a folder, and the name patterns of a filter (u"*.dic;*.s").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace device {

struct FolderEntry {
  std::u16string name;  // u"L.dic", u"Dictionaries"; u".." for the folder above
  bool folder;
};

// The folders (u".." first unless the path is the root), then the files whose names match the
// patterns, each part sorted by name without regard to case. False for a path that is no
// folder; names that are not valid UTF-8 on the host are left out.
bool ListFolder(const std::u16string& folder, std::u16string_view patterns,
                std::vector<FolderEntry>& entries);
bool IsFolder(const std::u16string& path);
bool IsFile(const std::u16string& path);

// A device path with '\' separators, no doubled or trailing separator, u"\\" for the root;
// '/' counts as '\'. "." parts go and ".." parts take the part before them off.
std::u16string NormalPath(std::u16string_view path);
// The folder holding a path (u"\\" for the root and for what lies in it), and a name in a
// folder.
std::u16string ParentOf(const std::u16string& path);
std::u16string InFolder(const std::u16string& folder, std::u16string_view name);

// Whether the name matches one of the ';'-separated patterns, '*' standing for any run of
// characters and '?' for one, letters compared without regard to case ("*.*" matches names
// without a dot too, as the system's patterns do).
bool MatchesPatterns(std::u16string_view name, std::u16string_view patterns);
bool HasWildcards(std::u16string_view name);

}  // namespace device
