// The dialog log: the message boxes the device showed (caption, text, buttons and the answer),
// the beeps, the popup menus (their items and the choice) and the file choosers, in the order
// they came, as tests and the script runner read them.
//
//   device::ClearDialogLog();
//   ... the program asks "Uninstall this application?" and the user taps Yes ...
//   const device::DialogEvent& asked = device::DialogLog().back();
//   EXPECT_EQ(asked.text, u"Uninstall this application?");
//   EXPECT_EQ(asked.answer, IDYES);
//
// The log belongs to the booted device and starts empty at each boot; it keeps the latest
// kDialogLogLimit events. Read it from the driver while the device is idle.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/win32_types.h"

namespace device {

inline constexpr size_t kDialogLogLimit = 1000;

enum class DialogEventKind {
  kMessageBox,   // MessageBoxW
  kBeep,         // MessageBeep
  kMenu,         // TrackPopupMenuEx
  kFileChooser,  // GetOpenFileNameW
};

// One item of a logged menu: {u"JIS", 10005, MF_CHECKED}; a separator is {u"", 0, MF_SEPARATOR}.
struct MenuLogItem {
  std::u16string text;
  UINT_PTR id;
  UINT flags;  // MF_CHECKED, MF_SEPARATOR, MF_GRAYED as appended
};

struct DialogEvent {
  DialogEventKind kind;
  DWORD time;   // GetTickCount when it came
  HWND window;  // the box's, menu's or chooser's window while it shows; null for a beep
  // MessageBoxW's type (MB_YESNO | MB_ICONQUESTION), MessageBeep's, TrackPopupMenuEx's flags,
  // GetOpenFileNameW's filter index.
  UINT type;
  std::u16string caption;  // the box's or the chooser's title: u"Uninstall"
  // The box's text; the chooser's chosen path (u"\\My Documents\\L.dic"), empty if cancelled.
  std::u16string text;
  std::vector<std::u16string> buttons;  // the box's buttons as shown: {u"Yes", u"No"}
  std::vector<MenuLogItem> items;       // the menu's items
  // The box's answer (IDYES, ...); the menu's chosen id, 0 for none; the chooser's 1 or 0.
  // -1 while it still shows.
  INT_PTR answer;
};

// Oldest first; empty when no device is booted.
const std::deque<DialogEvent>& DialogLog();
void ClearDialogLog();

}  // namespace device
