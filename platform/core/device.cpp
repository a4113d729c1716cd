// The device object: boots the state every Win32 function reaches, starts programs, runs
// them, and powers off.
#include "device/device.h"

#include <cstdio>
#include <cstdlib>

#include "core/device_state.h"
#include "device/registry_storage.h"
#include "device/resource_table.h"
#include "device/storage.h"
#include "platform/win32_message.h"
#include "platform/win32_system.h"
#include "windowing/window_lifecycle.h"

namespace device {
namespace {

// Owned by Device: set late in its constructor and null again after power-off, so callers of
// Booted() must allow for null.
DeviceState* booted = nullptr;
Device* current = nullptr;

// Instance handles are the base plus a counter times the step: counter 2 gives 0x00420000.
constexpr uintptr_t kFirstInstance = 0x00400000;
constexpr uintptr_t kInstanceStep = 0x00010000;

}  // namespace

// The scheduler's constructor takes clock, so clock must be declared before scheduler in the
// class: members initialise in declaration order, whatever this list says.
DeviceState::DeviceState(const Settings& deviceSettings)
    : settings(deviceSettings),
      clock(deviceSettings.realClock),
      scheduler(clock, deviceSettings.watchdogSeconds) {
  scheduler.SetTaskEndHandler(EndTask);
}

DeviceState* Booted() { return booted; }

// Null covers both an unknown handle and no booted device; the last error is touched only on
// failure.
Window* FindWindowOrFail(HWND window) {
  Window* found = booted != nullptr ? booted->windows.Find(window) : nullptr;
  if (found == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return found;
}

Device::Device(const Settings& settings) : settings_(settings) {
  if (booted != nullptr) {
    std::fprintf(stderr, "device: a device is already booted in this process\n");
    std::abort();
  }
  // These two steps run while Booted() still answers null, so they cannot rely on the device
  // state.
  storage::SetRoot(settings.storageRoot);
  ReloadRegistry();
  booted = new DeviceState(settings);
  current = this;
}

Device::~Device() {
  // Power off: each program is asked to close its windows, then to quit its loop; whatever
  // still runs after that is ended where it waits.
  std::vector<Window*> topLevel = booted->windows.zOrder();
  // Iterates over a copy of the z-order, and uses its raw pointers only before the scheduler runs
  // programs that may destroy windows.
  for (Window* window : topLevel) {
    if (window->alive) PostMessageW(window->handle, WM_CLOSE, 0, 0);
  }
  booted->scheduler.RunUntilIdle();
  for (const auto& task : booted->scheduler.tasks()) {
    if (task->state == TaskState::kEnded) continue;
    // Set before the wake, so the task finds the request when it resumes.
    task->quitRequested = true;
    booted->scheduler.MakeReady(task.get(), kWakePosted);
  }
  booted->scheduler.RunUntilIdle();
  booted->scheduler.TerminateAll();
  delete booted;
  booted = nullptr;
  current = nullptr;
}

Device* Device::Current() { return current; }

TaskId Device::Start(const Program& program, std::u16string_view commandLine) {
  auto instance = reinterpret_cast<HINSTANCE>(
      kFirstInstance + kInstanceStep * static_cast<uintptr_t>(booted->nextInstance++));
  // Bound before the task is created, so the program's resources are in place by its first
  // instruction.
  if (program.resources != nullptr) BindResourceTable(instance, program.resources);
  return booted->scheduler.Start(program, commandLine, instance)->id;
}

bool Device::IsRunning(TaskId id) const {
  Task* task = booted->scheduler.Find(id);
  return task != nullptr && task->state != TaskState::kEnded;
}

// An unknown id gives nullopt just as a running task does; IsRunning tells them apart.
std::optional<int> Device::ExitCode(TaskId id) const {
  Task* task = booted->scheduler.Find(id);
  if (task == nullptr || task->state != TaskState::kEnded) return std::nullopt;
  return task->exitCode;
}

HINSTANCE Device::InstanceOf(TaskId id) const {
  Task* task = booted->scheduler.Find(id);
  return task != nullptr ? task->instance : nullptr;
}

bool Device::RunUntilIdle() { return booted->scheduler.RunUntilIdle(); }

bool Device::RunFor(DWORD ms) { return booted->scheduler.RunFor(ms); }

// Truncation to 32 bits wraps to 0 after 4294967296 ms, about 49.7 days.
DWORD Device::Now() const { return static_cast<DWORD>(booted->clock.Now()); }

}  // namespace device
