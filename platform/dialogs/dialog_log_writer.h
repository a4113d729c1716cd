// Writing the dialog log (platform/dialog_log.h): an event goes in when it shows, and gets its
// answer when it ends.
#pragma once

#include <cstddef>
#include <string>

#include "device/dialog_log.h"

namespace device {

// Adds the event; answers its number for AnswerDialogEvent.
size_t AddDialogEvent(DialogEvent event);
// Sets the answer of the event (and, when text is given, its text); nothing when the event has
// left the log already.
void AnswerDialogEvent(size_t serial, INT_PTR answer, const std::u16string* text = nullptr);

}  // namespace device
