// The US keyboard layout: which character a key types, and which key types a character.
#pragma once

#include "platform/win32_types.h"

namespace device {

struct KeyModifiers {
  bool shift;
  bool ctrl;
  bool alt;
  bool capsLock;
};

// The character the key types, 0 for none. Ctrl with a letter gives 1 to 26; Ctrl with Alt
// types nothing.
WCHAR CharacterForKey(BYTE key, KeyModifiers modifiers);
// The key that types a character, and whether Shift is needed; false when no key does.
bool KeyForCharacter(WCHAR character, BYTE* key, bool* shift);

}  // namespace device
