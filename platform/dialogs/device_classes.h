// The device's own window classes: dialogs, the BUTTON, EDIT and STATIC controls, popup menus
// and the file chooser's list. They belong to no program (a null instance), so every program
// finds them, and they are registered afresh on each booted device the first time anything of
// the dialog side is used.
#pragma once

#include "platform/win32.h"

namespace device {

// The handheld's dialogs are of its system class "Dialog" (its IsDialogMessage page names it).
inline constexpr WCHAR kDialogClass[] = u"Dialog";
inline constexpr WCHAR kButtonClass[] = u"BUTTON";
inline constexpr WCHAR kEditClass[] = u"EDIT";
inline constexpr WCHAR kStaticClass[] = u"STATIC";
inline constexpr WCHAR kMenuClass[] = u"#32768";
inline constexpr WCHAR kFileListClass[] = u"FILECHOOSERLIST";

// Registers the classes on the booted device unless it has them; the first call after a boot
// also starts the dialog log afresh. False when no device is booted.
bool RegisterDeviceClasses();

LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT FileListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace device
