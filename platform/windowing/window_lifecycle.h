// Creating and destroying windows, and what a task leaves behind when it ends.
#pragma once

#include "core/task.h"
#include "windowing/window_manager.h"

namespace device {

// Destroys the window's owned windows (in creation order) and children (front to back) before
// the window itself, each after its WM_DESTROY when messages are sent. Windows of other tasks
// in the tree go without messages: their procedures cannot run here.
void DestroyTree(Window* window, bool sendMessages);
// A task has ended: its windows go without messages, as its thread no longer runs them, its
// classes and resources are unbound and whatever was sent to it is answered with 0.
void EndTask(Task* task);

}  // namespace device
