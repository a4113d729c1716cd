// Activation and focus across tasks and within one, and activation by a tap.
#include <string>

#include "device_test_support.h"

namespace {

using device::kLParam;
using device::kPosted;
using device::kSent;
using device::kWParam;
using device_testing::AsLParam;
using device_testing::AsWParam;
using device_testing::CreateTestWindow;
using device_testing::DeviceTest;
using device_testing::Received;
using device_testing::TestApp;

class FocusTest : public DeviceTest {
 protected:
  TestApp& StartWithWindow(const std::string& name, HWND* window, RECT rect = RECT{0, 0, 100, 100}) {
    return StartApp(name, [=](TestApp& app) {
      *window = CreateTestWindow(app.instance, u"window", WS_VISIBLE, rect);
    });
  }
};

TEST_F(FocusTest, SetForegroundWindowDeactivatesThenActivatesBeforeItReturns) {
  HWND first = nullptr;
  HWND second = nullptr;
  HWND sibling = nullptr;
  StartWithWindow("first", &first);
  TestApp& secondApp = StartApp("second", [&](TestApp& app) {
    second = CreateTestWindow(app.instance, u"second", WS_VISIBLE, RECT{0, 0, 100, 100});
    sibling = CreateTestWindow(app.instance, u"sibling", WS_VISIBLE, RECT{0, 0, 100, 100});
  });
  ASSERT_TRUE(SetForegroundWindow(first));
  ASSERT_TRUE(device.RunUntilIdle());
  device::MessageSpy spy;
  spy.Watch(first);
  spy.Watch(second);
  spy.Watch(sibling);

  // Across tasks: the other task's window loses activation and focus first.
  size_t heardInsideTheCall = 0;
  RunOn(secondApp, [&] {
    SetForegroundWindow(second);
    heardInsideTheCall = spy.messages().size();
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
  });
  EXPECT_EQ(heardInsideTheCall, 4u);
  EXPECT_TRUE(Received(spy, {{WM_ACTIVATE, kSent | kWParam | kLParam, WA_INACTIVE, AsLParam(second), first},
                             {WM_KILLFOCUS, kSent | kWParam, 0, 0, first},
                             {WM_ACTIVATE, kSent | kWParam | kLParam, WA_ACTIVE, AsLParam(first), second},
                             {WM_SETFOCUS, kSent | kWParam, 0, 0, second}}));
  EXPECT_EQ(GetForegroundWindow(), second);

  // Within a task: activation moves, then the focus follows it.
  RunOn(secondApp, [&] { SetForegroundWindow(sibling); });
  EXPECT_TRUE(Received(spy, {{WM_ACTIVATE, kSent | kWParam | kLParam, WA_INACTIVE, AsLParam(sibling), second},
                             {WM_ACTIVATE, kSent | kWParam | kLParam, WA_ACTIVE, AsLParam(second), sibling},
                             {WM_KILLFOCUS, kSent | kWParam, AsWParam(sibling), 0, second},
                             {WM_SETFOCUS, kSent | kWParam, AsWParam(second), 0, sibling}}));
}

// An activated window comes to the front of its layer, the windows it owns still in front of
// it, and within the foreground task SetActiveWindow makes it the foreground window.
TEST_F(FocusTest, ActivationBringsTheWindowToTheFront) {
  HWND back = nullptr;
  HWND owned = nullptr;
  HWND front = nullptr;
  HWND sibling = nullptr;
  StartApp("back", [&](TestApp& app) {
    back = CreateTestWindow(app.instance, u"back", WS_VISIBLE, RECT{0, 0, 100, 100});
    owned = CreateTestWindow(app.instance, u"owned", WS_VISIBLE, RECT{40, 40, 60, 60}, back);
  });
  TestApp& frontApp = StartApp("front", [&](TestApp& app) {
    front = CreateTestWindow(app.instance, u"front", WS_VISIBLE, RECT{0, 0, 100, 100});
    sibling = CreateTestWindow(app.instance, u"sibling", WS_VISIBLE, RECT{0, 0, 100, 100});
  });
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), sibling);

  ASSERT_TRUE(SetForegroundWindow(back));
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), back);
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), owned);

  ASSERT_TRUE(SetForegroundWindow(front));
  RunOn(frontApp, [&] { SetActiveWindow(sibling); });
  EXPECT_EQ(GetForegroundWindow(), sibling);
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), sibling);
}

TEST_F(FocusTest, FocusMovesWithinTheTaskAndTakesTheKeys) {
  HWND frame = nullptr;
  HWND left = nullptr;
  HWND right = nullptr;
  TestApp& app = StartApp("app", [&](TestApp& self) {
    frame = CreateTestWindow(self.instance, u"frame", WS_VISIBLE, RECT{0, 0, 200, 100});
    left = CreateTestWindow(self.instance, u"left", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, frame);
    right = CreateTestWindow(self.instance, u"right", WS_CHILD | WS_VISIBLE, RECT{100, 0, 200, 100}, frame);
  });
  HWND other = nullptr;
  TestApp& otherApp = StartWithWindow("other", &other);
  ASSERT_TRUE(SetForegroundWindow(frame));
  ASSERT_TRUE(device.RunUntilIdle());
  device::MessageSpy spy;
  for (HWND window : {frame, left, right, other}) spy.Watch(window);

  HWND previous = nullptr;
  RunOn(app, [&] { previous = SetFocus(left); });
  EXPECT_EQ(previous, frame);
  EXPECT_TRUE(Received(spy, {{WM_KILLFOCUS, kSent | kWParam, AsWParam(left), 0, frame},
                             {WM_SETFOCUS, kSent | kWParam, AsWParam(frame), 0, left}}));

  // A child given to SetActiveWindow takes the focus.
  RunOn(app, [&] { SetActiveWindow(right); });
  EXPECT_TRUE(Received(spy, {{WM_KILLFOCUS, kSent | kWParam, AsWParam(right), 0, left},
                             {WM_SETFOCUS, kSent | kWParam, AsWParam(left), 0, right}}));
  device.PressKey('K');
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_TRUE(Received(spy, {{WM_KEYDOWN, kPosted | kWParam, 'K', 0, right},
                             {WM_CHAR, kPosted | kWParam, 'k', 0, right},
                             {WM_KEYUP, kPosted | kWParam, 'K', 0, right}}));

  // Another task cannot take this task's focus.
  RunOn(otherApp, [&] {
    EXPECT_EQ(SetFocus(left), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WINDOW_OF_OTHER_THREAD));
  });
  EXPECT_TRUE(Received(spy, {}));
  EXPECT_EQ(GetFocus(), right);
}

TEST_F(FocusTest, TapActivatesTheWindowUnderTheStylusFirst) {
  HWND first = nullptr;
  HWND second = nullptr;
  StartWithWindow("first", &first, RECT{0, 0, 100, 100});
  StartWithWindow("second", &second, RECT{200, 0, 300, 100});
  ASSERT_TRUE(SetForegroundWindow(first));
  ASSERT_TRUE(device.RunUntilIdle());
  device::MessageSpy spy;
  spy.Watch(first);
  spy.Watch(second);

  device.Tap(250, 40);
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_TRUE(Received(spy, {{WM_ACTIVATE, kSent | kWParam, WA_INACTIVE, 0, first},
                             {WM_KILLFOCUS, kSent, 0, 0, first},
                             {WM_ACTIVATE, kSent | kWParam, WA_CLICKACTIVE, 0, second},
                             {WM_SETFOCUS, kSent, 0, 0, second},
                             {WM_LBUTTONDOWN, kPosted | kWParam | kLParam, MK_LBUTTON, MAKELPARAM(50, 40), second},
                             {WM_LBUTTONUP, kPosted | kWParam | kLParam, 0, MAKELPARAM(50, 40), second}}));
  EXPECT_EQ(GetForegroundWindow(), second);

  // A tap on the active window only taps; a disabled window takes no taps at all.
  device.Tap(210, 10);
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_TRUE(Received(spy, {{WM_LBUTTONDOWN, kPosted}, {WM_LBUTTONUP, kPosted}}));
  EnableWindow(first, FALSE);
  device.Tap(50, 50);
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_TRUE(Received(spy, {}));
  EXPECT_EQ(GetForegroundWindow(), second);
}

}  // namespace
