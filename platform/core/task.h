// A task: one started program with its own OS thread, message queues, instance handle, active
// and focus windows and key state. The driver is a task too, without a thread of its own or
// windows.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>

#include "device/device.h"
#include "platform/win32_message.h"

namespace device {

struct Window;
struct Task;

// A message sent across tasks, waiting to be handled by the window's task. Shared, so a
// sender that is ended while it waits leaves nothing dangling.
struct SentMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  Task* sender;
  LRESULT result = 0;
  bool done = false;
};

// A key or stylus event in a task's input queue.
struct InputEvent {
  UINT message;   // WM_KEYDOWN, WM_SYSKEYUP, WM_LBUTTONDOWN, ...
  WPARAM wParam;  // the virtual key, or the mouse key flags
  LPARAM lParam;  // the key data, or the client point
  Window* window;  // stylus: the window under the point; keys: null, the focus takes them
  BYTE key;       // the key whose state changes when the task takes the event (0: none)
  bool release;   // the key goes up
  bool activate;  // stylus: activate the window's top-level window first
  DWORD time;
  POINT pt;
};

enum class TaskState {
  kStarting,  // the thread waits for its first turn
  kRunning,   // holds the turn, or waits for a turn it has been promised
  kWaiting,   // blocked until one of wakeMask's causes
  kEnded,
};

// What can end a task's wait.
enum WakeCause : unsigned {
  kWakePosted = 1,     // a posted message, input, a quit request or a window to paint
  kWakeSent = 2,       // a message sent from another task
  kWakeReply = 4,      // the answer to this task's own cross-task send
  kWakeTime = 8,       // the clock reached wakeAt
  kWakeTerminate = 16,  // the device ends the task
};

// Thrown from a blocking call to unwind a task that the device ends at shutdown.
struct TaskTerminated {};

struct Task {
  TaskId id = 0;
  std::string name;  // the program's, for messages
  bool isDriver = false;
  HINSTANCE instance = nullptr;
  std::u16string commandLine;  // the entry function's writable copy, NUL-terminated
  EntryFunction entry;
  std::thread thread;

  // Scheduling, all changed only by whoever holds the turn.
  TaskState state = TaskState::kStarting;
  unsigned wakeMask = 0;
  bool queued = false;   // in the ready queue
  bool readied = false;  // the driver: made ready while it waited
  bool terminating = false;
  uint64_t wakeAt = 0;    // device time a sleeping task wakes at
  uint64_t sleepOrder = 0;  // orders sleepers that wake at the same time
  // Device time the task last looked for a message (GetMessageW), or was started: a task that
  // has not for a while seems hung to SendMessageTimeoutW.
  uint64_t lastMessageLook = 0;
  std::condition_variable turn;  // signalled when this task is given the turn
  int exitCode = 0;

  // Messages.
  std::deque<MSG> posted;
  std::deque<InputEvent> input;
  std::deque<std::shared_ptr<SentMessage>> incoming;
  bool quitRequested = false;
  int quitCode = 0;

  // Activation and keys, as this task sees them.
  Window* active = nullptr;
  Window* focus = nullptr;
  std::array<BYTE, 256> keyState{};  // as of the key message being handled: 0x80 down, 1 toggled
};

}  // namespace device
