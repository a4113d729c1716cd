// How messages reach window procedures: direct calls, sends across tasks, and the queues a
// task's GetMessageW takes from.
#pragma once

#include <cstdint>
#include <optional>

#include "device/message_spy.h"
#include "core/task.h"
#include "windowing/window_manager.h"

namespace device {

// Calls the window's procedure on the calling task (telling the spies).
LRESULT CallProcedure(Window* window, UINT message, WPARAM wParam, LPARAM lParam,
                      Delivery delivery);
// SendMessageW to a live window: a direct call within the task, else a send to its task that
// waits for the answer, handling meanwhile what other tasks send to the caller's windows.
LRESULT SendToWindow(Window* window, UINT message, WPARAM wParam, LPARAM lParam);

// How a send to another task waits for its answer.
struct SendWait {
  bool handleSent = true;    // handles what other tasks send to the caller's windows meanwhile
  bool abortIfHung = false;  // gives up once the receiving task seems hung
  std::optional<uint64_t> deadline;  // device time at which it gives up
};
// SendToWindow with the wait given; true with *result once answered, false when it gave up.
bool SendAndWait(Window* window, UINT message, WPARAM wParam, LPARAM lParam,
                 const SendWait& wait, LRESULT* result);
// A task that has not looked for a message for this long, and does not wait for one, seems
// hung.
inline constexpr uint64_t kHungAfterMs = 5000;
bool SeemsHung(const Task* task, uint64_t now);
// Handles the first message another task sent to this one; false when there is none.
bool HandleOneSentMessage(Task* task);
// Forgets the queued messages and input of a destroyed window.
void DropMessagesFor(Window* window);
// Answers 0 to every message still waiting for a task that ends.
void AnswerPendingSends(Task* task);

}  // namespace device
