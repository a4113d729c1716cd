/*
 * Prepares a storage root in two steps: the dictionary is copied into the root's My Documents,
 * then its device path goes into the registry through a short-lived device. A failed check or copy
 * returns before the registry is touched.
 */
#include "tools/hanaboe-device/hanaboe_install.h"

#include <filesystem>
#include <system_error>

#include "device/device.h"
#include "encoding/utf8.h"
#include "platform/win32_registry.h"

namespace frontend {
namespace {

const char16_t kSettingsKey[] = u"Software\\Tovimo\\Hanaboe";

// DictPath unless Hanaboe has settings already.
void WriteDictPath(const std::string& root, const std::u16string& devicePath) {
  device::Settings settings;
  settings.storageRoot = root;
  // Must stay alive during the registry calls below, which work on this device's registry.
  device::Device installer(settings);
  HKEY key = nullptr;
  // The key's existence alone decides: settings without a DictPath also count as present and are
  // left alone.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
    RegCloseKey(key);
    return;
  }
  WCHAR noClass[] = u"";
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, noClass, 0, 0, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  // The byte count includes the terminator, as REG_SZ data requires: 3 characters make 8 bytes.
  RegSetValueExW(key, u"DictPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(devicePath.c_str()),
                 static_cast<DWORD>((devicePath.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
}

}  // namespace

bool InstallHanaboe(const std::string& root, const std::string& dictionary, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code failure;
  if (!fs::is_regular_file(dictionary, failure)) {
    error = "cannot install Hanaboe: no dictionary file at " + dictionary;
    return false;
  }
  const std::string name = fs::path(dictionary).filename().string();
  const fs::path folder = fs::path(root) / "My Documents";
  const fs::path installed = folder / name;
  fs::create_directories(folder, failure);
  // A folder that could not be created shows up here, as the copy into it then fails.
  if (!fs::exists(installed, failure) && !fs::copy_file(dictionary, installed, failure)) {
    error = "cannot install Hanaboe: cannot copy " + dictionary + " to " + installed.string() +
            (failure ? ": " + failure.message() : "");
    return false;
  }
  std::u16string devicePath;
  if (!utf8::ToUtf16("\\My Documents\\" + name, devicePath)) {
    error = "cannot install Hanaboe: the file name " + name + " is not UTF-8";
    return false;
  }
  WriteDictPath(root, devicePath);
  return true;
}

}  // namespace frontend
