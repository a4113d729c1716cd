// The driver's side of the device: boot it, start programs, feed keys and taps, move the
// clock, and run until every task waits.
//
//   device::Device phone;                         // boots a 640 x 240 device, virtual clock
//   device::TaskId notepad = phone.Start({"notepad", NotepadMain});
//   phone.RunUntilIdle();                         // every task now waits for input
//   phone.PressKey('A');                          // into the system input queue
//   phone.RunUntilIdle();                         // ... and handled
//
// One task runs at a time, in a fixed order, so a scenario gives the same messages every run.
// The driver (the thread that booted the device) holds the turn whenever no task runs; it may
// call the Win32 functions itself, as a task without windows: a SendMessageW from the driver
// runs the tasks until the answer is there, and GetFocus and GetActiveWindow answer those of
// the foreground task.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32_types.h"

struct ResourceTable;

namespace device {

struct Settings {
  int screenWidth = 640;   // SM_CXSCREEN
  int screenHeight = 240;  // SM_CYSCREEN
  int scrollBarWidth = 13;  // SM_CXVSCROLL
  DWORD majorVersion = 3;  // GetVersionExW
  DWORD minorVersion = 0;
  bool realClock = false;  // the host's clock (the viewer); else virtual, moved by the driver
  std::string storageRoot;  // host directory behind device paths ("" for "/")
  // A task that keeps the turn this long (host time) without waiting stops the run with a
  // message naming it; 0 for no limit.
  int watchdogSeconds = 30;
};

// A program's entry function, as WinMain: instance, previous instance (always null), the
// command line without the program's name, the show command.
using EntryFunction = std::function<int(HINSTANCE, HINSTANCE, LPWSTR, int)>;

struct Program {
  std::string name;  // for messages: "hanaboe", "notepad"
  EntryFunction entry;
  // The program's compiled resources, bound to its instance while it runs (FindResourceW).
  const ResourceTable* resources = nullptr;
};

using TaskId = int;

class Device {
 public:
  explicit Device(const Settings& settings = Settings());
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  // Powers off: WM_CLOSE to every top-level window, then WM_QUIT to every task, running them
  // after each; a task still running after that is unwound where it waits.
  ~Device();

  // The booted device, or null.
  static Device* Current();
  const Settings& settings() const { return settings_; }

  // A new task for the program; it runs when its turn comes (the next RunUntilIdle, or when
  // the task that started it waits). Each task has its own instance handle. A task may start
  // programs too (the launcher does).
  TaskId Start(const Program& program, std::u16string_view commandLine = u"");
  bool IsRunning(TaskId task) const;
  // The entry function's result once it has returned.
  std::optional<int> ExitCode(TaskId task) const;
  HINSTANCE InstanceOf(TaskId task) const;

  // Runs tasks until every one waits with nothing to deliver; under the virtual clock the
  // clock jumps to each sleeper's wake-up. False when that does not end (100000 clock jumps).
  bool RunUntilIdle();
  // Runs tasks while the clock moves ms milliseconds on, then stops with the clock there.
  bool RunFor(DWORD ms);
  DWORD Now() const;

  // Keys into the system input queue, with scan code 0. A second KeyDown without KeyUp is an
  // auto-repeat.
  void KeyDown(BYTE virtualKey);
  void KeyUp(BYTE virtualKey);
  void PressKey(BYTE virtualKey);  // down, then up
  // Each character as the US layout types it (Shift where needed); false, typing nothing, when
  // a character has no key.
  bool TypeText(std::u16string_view text);

  // The stylus, in screen coordinates: a tap goes to the window under the point; on an
  // inactive top-level window it activates that window first (WA_CLICKACTIVE).
  void PenDown(int x, int y);
  void PenUp(int x, int y);
  void Tap(int x, int y);  // down, then up

 private:
  Settings settings_;
};

}  // namespace device
