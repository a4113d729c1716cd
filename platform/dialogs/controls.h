// What the device's controls keep in their window words. The text of a control is its window
// title (WM_SETTEXT, WM_GETTEXT).
#pragma once

#include "platform/win32.h"

namespace device {

// BUTTON: a push button, or an auto check box that the pen or Space toggles.
struct ButtonState {
  int checked;   // BST_CHECKED or BST_UNCHECKED (check boxes only)
  int pressed;   // 1 while the pen is down on it or Space is held
};

// EDIT, single line. Positions count UTF-16 units of the text.
struct EditState {
  int caret;         // where typing goes: 2 in "10|5"
  int anchor;        // the other end of the selection; equal to caret for none
  int firstVisible;  // the first unit shown at the left edge (ES_AUTOHSCROLL scrolls it)
  int limit;         // most units the user may type (EM_LIMITTEXT)
};

// STATIC: text (SS_LEFT, SS_CENTER, SS_RIGHT) or an icon (SS_ICON).
struct StaticState {
  HICON icon;  // STM_SETICON's; null for none
};

// Colours the controls and dialogs paint with.
inline constexpr COLORREF kFaceColor = RGB(192, 192, 192);    // dialogs, buttons, statics
inline constexpr COLORREF kShadowColor = RGB(128, 128, 128);
inline constexpr COLORREF kHighlightColor = RGB(0, 0, 128);   // selected text, chosen rows

}  // namespace device
