// Key names as scripts write them: "Enter", "F5", "j", ";", and combinations "Alt+J",
// "Ctrl+Shift+Tab". Names are compared without regard to case.
#pragma once

#include <string>
#include <string_view>

#include "tools/hanaboe-device/script.h"

namespace frontend {

// One key: a named key (Enter, Backspace, Escape, Tab, Space, Delete, Insert, Home, End,
// PageUp, PageDown, Up, Down, Left, Right, F1 to F12, Alt, Ctrl, Shift), a letter, a digit or
// a symbol of the US layout typed without Shift ("-", ";", "/"); false for anything else.
bool ParseKeyName(std::string_view name, BYTE& key);
// Modifiers (Alt, Ctrl, Shift) joined to one key by '+'; false for anything else.
bool ParseKeyChord(std::string_view text, KeyChord& chord);

// The name ParseKeyName takes back for a key it gives: "Enter", "F5", "J", ";". Empty for a
// key it never gives.
std::string KeyName(BYTE key);
// The chord as ParseKeyChord takes it: "Ctrl+Shift+Tab".
std::string ChordName(const KeyChord& chord);

}  // namespace frontend
