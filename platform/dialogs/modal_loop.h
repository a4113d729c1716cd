// The wait of the device's modal loops (modal dialogs, message boxes, popup menus, the file
// chooser). It takes messages as GetMessageW does, but also notices, while it waits, that the
// loop has to end: an EndDialog from a message another task sent, or a menu whose task lost
// the foreground.
#pragma once

#include <functional>

#include "core/task.h"
#include "platform/win32_message.h"

namespace device {

// The next message of the calling task, WM_QUIT included (as GetMessageW fills it). False,
// with no message taken, as soon as keepGoing answers false: it is asked before every wait and
// after each message that other tasks send meanwhile. beforeTaking, when given, may look at
// the task's queues just before a message is taken from them.
bool NextModalMessage(MSG* msg, const std::function<bool()>& keepGoing,
                      const std::function<void(Task*)>& beforeTaking = nullptr);
// Makes a task waiting in NextModalMessage ask its keepGoing again.
void WakeModalLoop(Task* task);

}  // namespace device
