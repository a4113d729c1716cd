// What the running taskbar holds: its window, the launcher's programs and the tray's icons,
// and where each of them sits on the bar. The tray (Shell_NotifyIconW, from any task), the
// launcher and the taskbar's window procedure share it; only the task holding the turn
// touches it.
#pragma once

#include <string>
#include <vector>

#include "device/device.h"
#include "device/resource_handles.h"
#include "platform/win32_gdi.h"

namespace device {

struct TrayEntry {
  HWND window = nullptr;  // the icon's window
  UINT id = 0;            // its id within that window
  bool hasCallback = false;  // NIF_MESSAGE has been given
  UINT callbackMessage = 0;
  std::u16string tip;
  // A copy of the image: the program may destroy its icon handle once the call returns.
  LoadedIcon icon;
};

struct TaskbarState {
  HWND window = nullptr;
  std::vector<Program> launcher;
  std::vector<TrayEntry> tray;  // in the order added: tray[0] sits at the right end
  int pressedButton = -1;       // the launcher button the pen went down on, -1 for none
};

// Geometry, in the bar's client coordinates (the bar has no frame).
inline constexpr int kBarEdge = 2;        // free pixels around the launcher and the tray
inline constexpr int kTraySlotWidth = 20;  // one icon with 2 pixels either side
inline constexpr int kTrayIconSize = 16;
inline constexpr int kLauncherButtonWidth = 64;  // ten half-width characters and a margin
inline constexpr int kLauncherGap = 2;

// The running taskbar's state, or null when no taskbar runs.
TaskbarState* RunningTaskbar();
int BarWidth();  // the screen's width

// The tray: its sunken area (empty when it has no icons), the slot of tray[index], and the
// tray index at a point (-1 for none).
RECT TrayArea(const TaskbarState& taskbar);
RECT TraySlot(const TaskbarState& taskbar, size_t index);
int TraySlotAt(const TaskbarState& taskbar, POINT point);
// Drops the icons whose windows are gone; true when it dropped any (the bar then repaints).
bool DropDeadIcons(TaskbarState& taskbar);
// A tap on tray[index]: posts its callback message to its window.
void TapTrayIcon(TaskbarState& taskbar, size_t index);
void DrawTray(const TaskbarState& taskbar, HDC dc, const RECT& paintRect);

// The launcher: the rectangle of button index, the number of buttons that fit left of the
// tray, the button at a point (-1 for none), and the start of its program.
RECT LauncherButtonRect(size_t index);
size_t VisibleLauncherButtons(const TaskbarState& taskbar);
int LauncherButtonAt(const TaskbarState& taskbar, POINT point);
void LaunchProgram(const TaskbarState& taskbar, size_t index);
void DrawLauncher(const TaskbarState& taskbar, HDC dc);

// A one-pixel frame: light top and left, dark bottom and right (raised), or the other way.
void DrawEdge3D(HDC dc, const RECT& rect, bool raised);

}  // namespace device
