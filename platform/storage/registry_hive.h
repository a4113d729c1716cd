// The registry hive: the tree of keys under HKEY_CURRENT_USER with their values, and its text
// form, the registry editor's .reg format in UTF-8:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Tovimo\Hanaboe]
//   "DictPath"="\\My Documents\\L.dic"
//   "PreWait"=dword:0000000a
//   "Blob"=hex:01,02
//   "Other"=hex(7):41,00,00,00,00,00
//
// Every key has a section, parents before children, so empty keys survive a reload. A REG_SZ
// is written as text only when the text gives back its exact bytes (one terminating NUL, no
// other NUL, no line break, whole surrogate pairs); any other value is written as hex.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win32_types.h"

namespace registry_hive {

// True when two key or value names are the same without regard to case (the letters of ASCII,
// Latin-1 and the full-width Latin forms).
bool SameName(const std::u16string& a, const std::u16string& b);

// True when the hive's text can hold the name: no NUL or line break, whole surrogate pairs.
bool IsWritableName(const std::u16string& name);

struct RegistryValue {
  std::u16string name;  // "DictPath"; empty for the key's unnamed value, "@" in the file
  DWORD type;           // REG_SZ
  std::string bytes;    // exactly as set: "C\0:\0\0\0" for u"C:" with its terminating NUL
};

struct RegistryKey {
  std::u16string name;                                // "Hanaboe"; empty for the root
  std::vector<RegistryValue> values;                  // in the order first set
  std::vector<std::shared_ptr<RegistryKey>> subkeys;  // ordered by name without regard to case
  bool deleted = false;  // true once deleted: handles still open on it answer "deleted"

  std::shared_ptr<RegistryKey> FindSubkey(const std::u16string& subkeyName) const;
  // The subkey of that name, made if there is none.
  std::shared_ptr<RegistryKey> AddSubkey(const std::u16string& subkeyName);
  // Takes the subkey out of the tree and answers it (null when there is none).
  std::shared_ptr<RegistryKey> RemoveSubkey(const std::u16string& subkeyName);
  // Puts a removed subkey back in its place.
  void RestoreSubkey(std::shared_ptr<RegistryKey> subkey);

  RegistryValue* FindValue(const std::u16string& valueName);
  // Replaces the type and bytes of the value of that name where it stands, or appends it.
  void SetValue(RegistryValue value);
  void EraseValue(const std::u16string& valueName);

  // Marks this key and every key below it deleted.
  void MarkDeleted();
};

// Where and why a hive's text was refused.
struct HiveError {
  int line = 0;        // 1-based line number in the file
  std::string reason;  // "a value line outside any key"
};

// The .reg text of the tree under root.
std::string FormatHive(const RegistryKey& root);

// Reads .reg text into root (which should be empty). Answers false with the first fault in
// error; root then holds some part of the text.
bool ParseHive(const std::string& text, RegistryKey& root, HiveError& error);

}  // namespace registry_hive
