// Activation and focus. The foreground window is device-wide; each task keeps its own active
// window and focus window. Every change sends its messages before it returns: WM_ACTIVATE with
// WA_INACTIVE to the window losing activation, then WA_ACTIVE (or WA_CLICKACTIVE) to the one
// gaining it, and WM_KILLFOCUS / WM_SETFOCUS as the focus moves.
#pragma once

#include "core/task.h"
#include "windowing/window_manager.h"

namespace device {

// Makes a top-level window the foreground window. The task that loses the foreground loses
// its activation and focus; the task that gains it activates the window afresh.
void ChangeForeground(Window* topLevel, WORD state);
// Makes a top-level window the task's active window.
void ActivateInTask(Task* task, Window* topLevel, WORD state, Window* other);
// Gives the task's focus to window (null: to none); activates its top-level window first.
// Answers the previous focus window.
Window* MoveFocus(Task* task, Window* window);
// Clears every reference to a window being destroyed.
void ForgetWindow(Window* window);

}  // namespace device
