// Keys through the system input queue, the key state, the US layout and accelerators.
#include <vector>

#include "device_test_support.h"

namespace {

using device::kLParam;
using device::kPosted;
using device::kSent;
using device::kWParam;
using device_testing::CreateTestWindow;
using device_testing::DeviceTest;
using device_testing::Handler;
using device_testing::Received;
using device_testing::TestApp;

class KeyboardTest : public DeviceTest {
 protected:
  // A program whose window has the focus and the foreground.
  void StartFocused(Handler* handler = nullptr, std::function<int()> loop = nullptr) {
    StartApp(
        "typist",
        [&, handler](TestApp& app) {
          main = CreateTestWindow(app.instance, u"main", 0, RECT{});
          focus = CreateTestWindow(app.instance, u"focus", WS_VISIBLE, RECT{0, 0, 100, 20},
                                   nullptr, handler);
          SetForegroundWindow(focus);
        },
        loop);
    spy.Watch(main);
    spy.Watch(focus);
  }

  HWND main = nullptr;  // hidden, like the program's main window
  HWND focus = nullptr;
  device::MessageSpy spy;
};

TEST_F(KeyboardTest, AltKeysArriveAsSystemKeysWithAltBitAndRepeatCount) {
  // What the key state says while the first Alt+A is handled, all the keys already queued.
  std::vector<bool> seen;
  auto down = [](SHORT state) { return (state & 0x8000) != 0; };
  Handler* handler = Handle([&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSKEYDOWN && wParam == 'A' && seen.empty()) {
      seen = {down(GetKeyState(VK_MENU)), down(GetKeyState('A')),
              (GetKeyState(VK_MENU) & 0x80) != 0,  // the byte test the input box makes
              down(GetAsyncKeyState(VK_MENU)), down(GetAsyncKeyState('A'))};
    }
    return DefWindowProcW(window, message, wParam, lParam);
  });
  StartFocused(handler);
  device.KeyDown(VK_MENU);
  device.KeyDown('A');
  device.KeyDown('A');  // auto-repeat: the two repeats wait unread, so they become one message
  device.KeyDown('A');
  device.KeyUp('A');
  device.KeyUp(VK_MENU);
  ASSERT_TRUE(device.RunUntilIdle());

  EXPECT_TRUE(Received(spy, {{WM_SYSKEYDOWN, kPosted | kWParam | kLParam, VK_MENU, 0x20000001},
                             {WM_SYSKEYDOWN, kPosted | kWParam | kLParam, 'A', 0x20000001},
                             {WM_SYSCHAR, kPosted | kWParam | kLParam, 'a', 0x20000001},
                             {WM_SYSKEYDOWN, kPosted | kWParam | kLParam, 'A', 0x60000002},
                             {WM_SYSCHAR, kPosted | kWParam | kLParam, 'a', 0x60000002},
                             {WM_SYSKEYUP, kPosted | kWParam | kLParam, 'A', 0xE0000001},
                             {WM_SYSKEYUP, kPosted | kWParam | kLParam, VK_MENU, 0xE0000001}}));
  // GetKeyState answers as of the message; GetAsyncKeyState as of now, all keys released.
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, false, false}));

  // With Ctrl held too the key is an ordinary key, still marked with Alt.
  device.KeyDown(VK_CONTROL);
  device.KeyDown(VK_MENU);
  device.KeyDown('B');
  ASSERT_TRUE(device.RunUntilIdle());
  spy.Clear();
  device.KeyUp('B');
  device.KeyUp(VK_MENU);
  device.KeyUp(VK_CONTROL);
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_TRUE(Received(spy, {{WM_KEYUP, kPosted | kWParam | kLParam, 'B', 0xE0000001},
                             {WM_KEYUP, kPosted | kWParam | kLParam, VK_MENU, 0xE0000001},
                             {WM_KEYUP, kPosted | kWParam | kLParam, VK_CONTROL, 0xC0000001}}));
}

TEST_F(KeyboardTest, TranslateMessageTypesThroughTheUsLayout) {
  StartFocused();
  struct Row {
    const char* keys;
    std::vector<BYTE> held;  // pressed before the key, released after it
    BYTE key;
    UINT message;  // WM_CHAR or WM_SYSCHAR; 0 when the key types nothing
    WPARAM character;
  };
  const Row rows[] = {
      {"Ctrl+U", {VK_CONTROL}, 'U', WM_CHAR, 21},
      {"Ctrl+Shift+U", {VK_CONTROL, VK_SHIFT}, 'U', WM_CHAR, 21},
      {"A", {}, 'A', WM_CHAR, 'a'},
      {"Shift+A", {VK_SHIFT}, 'A', WM_CHAR, 'A'},
      {"right Shift+A", {VK_RSHIFT}, 'A', WM_CHAR, 'A'},
      {"Shift+1", {VK_SHIFT}, '1', WM_CHAR, '!'},
      {"Shift+'", {VK_SHIFT}, VK_OEM_7, WM_CHAR, '"'},
      {"Ctrl+[", {VK_CONTROL}, VK_OEM_4, WM_CHAR, 27},
      {"Enter", {}, VK_RETURN, WM_CHAR, 13},
      {"Ctrl+Enter", {VK_CONTROL}, VK_RETURN, WM_CHAR, 10},
      {"Backspace", {}, VK_BACK, WM_CHAR, 8},
      {"Alt+A", {VK_MENU}, 'A', WM_SYSCHAR, 'a'},
      {"Ctrl+Alt+A", {VK_CONTROL, VK_MENU}, 'A', 0, 0},
      {"Right", {}, VK_RIGHT, 0, 0},
      {"Shift", {}, VK_SHIFT, 0, 0},
  };
  for (const Row& row : rows) {
    for (BYTE held : row.held) device.KeyDown(held);
    device.PressKey(row.key);
    for (BYTE held : row.held) device.KeyUp(held);
    ASSERT_TRUE(device.RunUntilIdle());
    std::vector<device::SpiedMessage> typed;
    for (const auto& m : spy.messages()) {
      if (m.message == WM_CHAR || m.message == WM_SYSCHAR) typed.push_back(m);
    }
    spy.Clear();
    if (row.message == 0) {
      EXPECT_TRUE(typed.empty()) << row.keys;
      continue;
    }
    ASSERT_EQ(typed.size(), 1u) << row.keys;
    EXPECT_EQ(typed[0].message, row.message) << row.keys;
    EXPECT_EQ(typed[0].wParam, row.character) << row.keys;
  }

  // Caps Lock toggles the letters' case, and Shift turns it back.
  device.PressKey(VK_CAPITAL);
  device.TypeText(u"aA");
  device.PressKey(VK_CAPITAL);
  device.PressKey('A');
  ASSERT_TRUE(device.RunUntilIdle());
  std::u16string typed;
  for (const auto& m : spy.messages()) {
    if (m.message == WM_CHAR) typed += static_cast<WCHAR>(m.wParam);
  }
  EXPECT_EQ(typed, u"Aaa");
}

TEST_F(KeyboardTest, KeysSynthesizedByATaskReachTheForegroundTaskWhileItSleeps) {
  StartFocused();
  TestApp& paster = StartApp("paster");
  std::vector<UINT> heardBeforeWaking;
  RunOn(paster, [&] {
    SetForegroundWindow(focus);  // another program's window
    spy.Clear();
    keybd_event(VK_CONTROL, 0, 0, 0);
    keybd_event('V', 0, 0, 0);
    keybd_event('V', 0, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    Sleep(0);
    for (const auto& m : spy.messages()) heardBeforeWaking.push_back(m.message);
  });
  EXPECT_EQ(heardBeforeWaking,
            (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYUP}));
  EXPECT_TRUE(Received(spy, {{WM_KEYDOWN, kPosted | kWParam, VK_CONTROL},
                             {WM_KEYDOWN, kPosted | kWParam, 'V'},
                             {WM_CHAR, kPosted | kWParam, 22},
                             {WM_KEYUP, kPosted | kWParam, 'V'},
                             {WM_KEYUP, kPosted | kWParam, VK_CONTROL}}));
}

// Accelerators as the program's loop uses them: translated for every message, dispatched
// afterwards all the same.
constexpr ACCELTABLEENTRY kAccelerators[] = {
    {FVIRTKEY | FNOINVERT | FALT, 'J', 10005, 0},
    {FVIRTKEY | FCONTROL, 'S', 40002, 0},
    {FALT, 'x', 40001, 0},
    {FVIRTKEY | FSHIFT | FLASTENTRY, VK_F1, 40003, 0},
};

int AcceleratorLoop(HWND main) {
  auto table = reinterpret_cast<HACCEL>(const_cast<ACCELTABLEENTRY*>(kAccelerators));
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!TranslateAcceleratorW(main, table, &msg)) TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

TEST_F(KeyboardTest, AcceleratorsSendTheirCommandAndTheKeyIsStillDispatched) {
  StartFocused(nullptr, [] { return AcceleratorLoop(FindWindowW(u"TestWindow", u"main")); });

  device.KeyDown(VK_MENU);
  device.PressKey('J');
  device.KeyUp(VK_MENU);
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_TRUE(Received(spy, {{WM_SYSKEYDOWN, kPosted | kWParam, VK_MENU, 0, focus},
                             {WM_COMMAND, kSent | kWParam | kLParam, MAKEWPARAM(10005, 1), 0, main},
                             {WM_SYSKEYDOWN, kPosted | kWParam, 'J', 0, focus},
                             {WM_SYSKEYUP, kPosted | kWParam, 'J', 0, focus},
                             {WM_SYSKEYUP, kPosted | kWParam, VK_MENU, 0, focus}}));

  struct Row {
    const char* keys;
    std::vector<BYTE> held;
    BYTE key;
    WORD command;  // 0: none
  };
  const Row rows[] = {
      {"J", {}, 'J', 0},
      {"Shift+Alt+J", {VK_SHIFT, VK_MENU}, 'J', 0},
      {"Ctrl+S", {VK_CONTROL}, 'S', 40002},
      {"Ctrl+Alt+S", {VK_CONTROL, VK_MENU}, 'S', 0},
      {"Alt+X, a character entry", {VK_MENU}, 'X', 40001},
      {"X", {}, 'X', 0},
      {"Shift+F1", {VK_SHIFT}, VK_F1, 40003},
  };
  for (const Row& row : rows) {
    for (BYTE held : row.held) device.KeyDown(held);
    device.PressKey(row.key);
    for (BYTE held : row.held) device.KeyUp(held);
    ASSERT_TRUE(device.RunUntilIdle());
    std::vector<WPARAM> commands;
    for (const auto& m : spy.messages()) {
      if (m.message == WM_COMMAND) commands.push_back(m.wParam);
    }
    spy.Clear();
    std::vector<WPARAM> expected;
    if (row.command != 0) expected.push_back(MAKEWPARAM(row.command, 1));
    EXPECT_EQ(commands, expected) << row.keys;
  }
}

}  // namespace
