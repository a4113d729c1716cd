#include "input/keyboard.h"

#include "core/device_state.h"
#include "device/keyboard_layout.h"
#include "platform/win32_input.h"
#include "platform/win32_message.h"

namespace device {
namespace {

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

// The generic key a left or right key counts for, with its two sides; 0 for other keys.
struct SidedKey {
  BYTE generic;
  BYTE left;
  BYTE right;
};
constexpr SidedKey kSidedKeys[] = {
    {VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
    {VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
    {VK_MENU, VK_LMENU, VK_RMENU},
};

void Press(std::array<BYTE, 256>& state, BYTE key) {
  if ((state[key] & kDown) == 0) state[key] ^= kToggled;
  state[key] |= kDown;
}

void Release(std::array<BYTE, 256>& state, BYTE key) {
  state[key] &= static_cast<BYTE>(~kDown);
}

}  // namespace

void UpdateKeyState(std::array<BYTE, 256>& state, BYTE key, bool release) {
  for (const SidedKey& sided : kSidedKeys) {
    if (key != sided.generic && key != sided.left && key != sided.right) continue;
    // The generic key stands for its left key.
    BYTE side = key == sided.generic ? sided.left : key;
    if (release) {
      Release(state, side);
      if ((state[sided.left] & kDown) == 0 && (state[sided.right] & kDown) == 0) {
        Release(state, sided.generic);
      }
    } else {
      Press(state, side);
      Press(state, sided.generic);
    }
    return;
  }
  if (release) {
    Release(state, key);
  } else {
    Press(state, key);
  }
}

void QueueKey(BYTE key, BYTE scanCode, bool release, bool extended) {
  DeviceState* device = Booted();
  if (device == nullptr) return;
  std::array<BYTE, 256>& keys = device->asyncKeys;
  bool wasDown = (keys[key] & kDown) != 0;
  bool altBefore = (keys[VK_MENU] & kDown) != 0;
  UpdateKeyState(keys, key, release);
  bool alt = release ? altBefore : (keys[VK_MENU] & kDown) != 0;
  bool ctrl = (keys[VK_CONTROL] & kDown) != 0;
  bool system = alt && !ctrl;
  UINT message = release ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
  LPARAM data = 1 | (static_cast<LPARAM>(scanCode) << 16);
  if (extended) data |= 1L << 24;
  if (alt) data |= kKeyDataAlt;
  if (wasDown || release) data |= kKeyDataWasDown;
  if (release) data |= kKeyDataRelease;

  Window* front = device->foreground;
  if (front == nullptr || !front->alive) return;
  Task* task = front->task;
  if (task->state == TaskState::kEnded) return;
  if (!release && wasDown && !task->input.empty()) {
    InputEvent& last = task->input.back();
    if (last.message == message && last.wParam == key && (last.lParam & kKeyDataWasDown) &&
        (last.lParam & 0xFFFF) < 0xFFFF) {
      last.lParam += 1;
      return;
    }
  }
  task->input.push_back(InputEvent{message, key, data, nullptr, key, release, false,
                                   static_cast<DWORD>(device->clock.Now()), device->stylus});
  device->scheduler.MakeReady(task, kWakePosted);
}

}  // namespace device

void keybd_event(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR) {
  device::QueueKey(virtualKey, scanCode, (flags & KEYEVENTF_KEYUP) != 0,
                   (flags & KEYEVENTF_EXTENDEDKEY) != 0);
}

SHORT GetKeyState(int virtualKey) {
  device::DeviceState* device = device::Booted();
  if (device == nullptr || virtualKey < 0 || virtualKey > 255) return 0;
  device::Task* self = device->scheduler.Current();
  BYTE state = self->isDriver ? device->asyncKeys[virtualKey] : self->keyState[virtualKey];
  // The state byte sign-extended, as Win32 answers: a key held reads 0xFF80 (or 0xFF81), so
  // both bit 0x8000 and bit 0x80 say "down".
  return static_cast<SHORT>(static_cast<int8_t>(state & 0x81));
}

SHORT GetAsyncKeyState(int virtualKey) {
  device::DeviceState* device = device::Booted();
  if (device == nullptr || virtualKey < 0 || virtualKey > 255) return 0;
  return static_cast<SHORT>((device->asyncKeys[virtualKey] & 0x80) ? 0x8000 : 0);
}

namespace device {

void Device::KeyDown(BYTE virtualKey) { QueueKey(virtualKey, 0, false, false); }

void Device::KeyUp(BYTE virtualKey) { QueueKey(virtualKey, 0, true, false); }

void Device::PressKey(BYTE virtualKey) {
  KeyDown(virtualKey);
  KeyUp(virtualKey);
}

bool Device::TypeText(std::u16string_view text) {
  for (WCHAR character : text) {
    BYTE key = 0;
    bool shift = false;
    if (!KeyForCharacter(character, &key, &shift)) return false;
  }
  for (WCHAR character : text) {
    BYTE key = 0;
    bool shift = false;
    KeyForCharacter(character, &key, &shift);
    if (shift) KeyDown(VK_SHIFT);
    PressKey(key);
    if (shift) KeyUp(VK_SHIFT);
  }
  return true;
}

}  // namespace device
