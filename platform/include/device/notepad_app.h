// The notepad, the handheld's built-in word processor, as a device program.
//
//   phone.Start(device::NotepadProgram());
//   phone.RunUntilIdle();                 // it is in front, its text area has the focus
//   phone.TypeText(u"abc");
//   phone.PressKey(VK_RETURN);
//   phone.RunUntilIdle();
//   device::NotepadText();                // u"abc\r\n"
//
// Its window is a top-level window of class "Pocket Word" (titled "Pocket Word") over the
// screen above the taskbar; its client area is one multi-line text area, a child window of
// class "PWDocument", which takes the focus whenever the notepad is activated. Typed
// characters go at the end of the text (the caret stays there), Backspace takes the last
// character back, Enter breaks the line (the text holds "\r\n", as an edit control's does),
// and Ctrl+V (or WM_PASTE) pastes the clipboard's CF_UNICODETEXT. The text area's window text
// is the document's text, so GetWindowTextW reads it from any task and WM_SETTEXT replaces it.
//
// Command line: none; whatever is given is ignored. One notepad runs at a time: a second start
// brings the first to the front and ends with exit code 0.
#pragma once

#include <string>

#include "device/device.h"
#include "platform/win32_types.h"

namespace device {

inline constexpr WCHAR kNotepadClass[] = u"Pocket Word";
inline constexpr WCHAR kNotepadTextClass[] = u"PWDocument";

Program NotepadProgram();

// The running notepad's text area, or null when no notepad runs.
HWND NotepadTextArea();
// The running notepad's text; empty when none runs.
std::u16string NotepadText();

}  // namespace device
