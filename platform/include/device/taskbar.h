// The handheld's taskbar: a bar along the bottom of the screen with the launcher at its left
// (a button per installed program) and the tray at its right (the icons programs put there
// with Shell_NotifyIconW).
//
//   phone.Start(device::TaskbarProgram({hanaboe, device::NotepadProgram()}));
//   phone.RunUntilIdle();
//   device::TrayIcon icon = device::TrayIcons().at(0);
//   phone.Tap(icon.rect.left + 8, icon.rect.top + 8);  // posts the icon's callback message
//
// The taskbar is a program like any other: it runs as a task, and its window (class
// "HHTaskBar", topmost, 26 pixels high, the screen's width) takes taps as any window does, so
// a tap on it makes it the foreground window. A tap on a tray icon posts the icon's callback
// message to the icon's window (wParam the icon's id, lParam WM_LBUTTONDOWN) and never waits
// for it: the program may open a menu there. A tap on a launcher button starts that program
// again with an empty command line.
#pragma once

#include <string>
#include <vector>

#include "device/device.h"
#include "device/resource_handles.h"
#include "platform/win32_types.h"

namespace device {

inline constexpr int kTaskbarHeight = 26;
inline constexpr WCHAR kTaskbarClass[] = u"HHTaskBar";

// The taskbar as a program; the launcher shows one button for each of the programs, in this
// order. One taskbar runs at a time: a second start ends at once with exit code 1.
Program TaskbarProgram(std::vector<Program> launcher = {});

// An icon in the tray, as the running taskbar shows it.
struct TrayIcon {
  HWND window;           // the window NIM_ADD named: it gets the callback message
  UINT id;               // the icon's id within that window: 10003
  UINT callbackMessage;  // posted on a tap: WM_COMMAND; 0 when NIF_MESSAGE never gave one
  std::u16string tip;    // u"Hanaboe"; empty when NIF_TIP never gave one
  LoadedIcon icon;       // a copy of the image NIF_ICON last gave; empty (0 x 0) for none
  RECT rect;             // where its 16 x 16 image shows, on the screen
};

// The tray's icons in the order they were added; the first sits at the right end. Empty when
// no taskbar runs. An icon whose window is gone leaves the tray when the tray is next looked
// at (here, on a tap, at a repaint or at the next Shell_NotifyIconW).
std::vector<TrayIcon> TrayIcons();

// A launcher button as the running taskbar shows it.
struct LauncherButton {
  std::string name;  // the program's: "notepad"
  RECT rect;         // on the screen
};

// The buttons that fit left of the tray, in the launcher's order; empty when no taskbar runs.
std::vector<LauncherButton> LauncherButtons();

}  // namespace device
