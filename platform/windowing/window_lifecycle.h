// Creating and destroying windows, and what a task leaves behind when it ends.
#pragma once

#include "core/task.h"
#include "windowing/window_manager.h"

namespace device {

// Destroys a window with its children, the windows it owns first (in creation order, each
// whole). When messages are sent, an active window first gives its activation to another
// window and a focus inside it is removed (WA_INACTIVE, WM_KILLFOCUS); then WM_DESTROY goes to
// the window and after it to its children (front to back), and the children go before it.
// Windows of other tasks in the tree go without messages: their procedures cannot run here.
void DestroyTree(Window* window, bool sendMessages);
// A task has ended: its windows go without messages, as its thread no longer runs them, its
// classes and resources are unbound and whatever was sent to it is answered with 0.
void EndTask(Task* task);

}  // namespace device
