// Finding the windows a script names: by class (without regard to case) or by title, among
// every live window, top-level or child.
#pragma once

#include <string>
#include <vector>

#include "platform/win32_types.h"
#include "tools/hanaboe-device/script.h"

namespace frontend {

std::u16string ClassOf(HWND window);
std::u16string TitleOf(HWND window);
bool Matches(const WindowSelector& selector, HWND window);
// The newest visible window the selector names (a message box just shown, not the one before
// it); null when none is visible.
HWND FindVisibleWindow(const WindowSelector& selector);
// True when window is ancestor or lies inside it.
bool IsWithin(HWND window, HWND ancestor);
// For messages: class "Pocket Word", title "Cooperating demo 41263".
std::string Describe(const WindowSelector& selector);
// For the transcript: the window's class, and its title when it has one.
std::string Describe(HWND window);

}  // namespace frontend
