// The handheld's registry has no access rights: RegOpenKeyEx and RegCreateKeyEx take no
// samDesired ("Not supported; set to 0"), and a key opened or created can be read and written.
// The desktop gives a handle exactly the access asked for, none for 0, so the settings' save
// (RegCreateKeyExW with 0, then RegSetValueExW) would fail with ERROR_ACCESS_DENIED. Every key is
// opened here for reading and writing, whatever access the caller named.
#include "platform/win32.h"

namespace {
constexpr REGSAM kHandheldAccess = KEY_READ | KEY_WRITE;
}

#undef RegOpenKeyExW
#undef RegCreateKeyExW

LONG HandheldRegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM, PHKEY result) {
  return RegOpenKeyExW(key, subKey, options, kHandheldAccess, result);
}

LONG HandheldRegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass,
                             DWORD options, REGSAM, LPSECURITY_ATTRIBUTES securityAttributes,
                             PHKEY result, LPDWORD disposition) {
  return RegCreateKeyExW(key, subKey, reserved, keyClass, options, kHandheldAccess,
                         securityAttributes, result, disposition);
}
