// Sending and posting between tasks, the order GetMessageW delivers in, and messages to
// windows that are gone.
#include <functional>
#include <string>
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

// Values from WM_APP up are free for a program's own use, so these cannot collide with system
// messages.
constexpr UINT kAsk = WM_APP + 10;
constexpr UINT kAskBack = WM_APP + 11;
constexpr UINT kNote = WM_APP + 12;

// Windows are made inside the program's start function, so they belong to that program's task and
// sends between two programs really cross tasks.
class MessageQueueTest : public DeviceTest {
 protected:
  // A program with one window of the given style and handler.
  TestApp& StartWithWindow(const std::string& name, HWND* window, Handler* handler = nullptr,
                           DWORD style = 0) {
    // Captured by value, so the start function holds its own copies of the pointers. The caller's
    // HWND variable must still exist when it runs.
    return StartApp(name, [=](TestApp& app) {
      *window = CreateTestWindow(app.instance, u"window", style, RECT{0, 0, 50, 50}, nullptr,
                                 handler);
    });
  }
};

// Two tasks send to each other at once. If a waiting sender did not handle incoming messages, both
// would wait forever.
TEST_F(MessageQueueTest, SentMessageIsHandledWhileItsSenderWaitsOnAnotherSend) {
  HWND first = nullptr;
  HWND second = nullptr;
  Handler* firstHandler = Handle([](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == kAskBack ? static_cast<LRESULT>(200 + wParam)
                               : DefWindowProcW(window, message, wParam, lParam);
  });
  // The second program answers by asking the first, which waits in its own send.
  Handler* secondHandler = Handle([&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // first is captured by reference because its window does not exist yet when this handler is
    // made; a copy would stay null.
    return message == kAsk ? SendMessageW(first, kAskBack, 7, 0) + 1
                           : DefWindowProcW(window, message, wParam, lParam);
  });
  TestApp& firstApp = StartWithWindow("first", &first, firstHandler);
  StartWithWindow("second", &second, secondHandler);
  device::MessageSpy spy;
  spy.Watch(first);
  spy.Watch(second);

  LRESULT answer = 0;
  RunOn(firstApp, [&] { answer = SendMessageW(second, kAsk, 0, 0); });
  // The first program answers 200 + 7 = 207 to kAskBack, and the second adds 1.
  EXPECT_EQ(answer, 208);
  EXPECT_TRUE(Received(spy, {{kAsk, kSent, 0, 0, second}, {kAskBack, kSent | kWParam, 7, 0, first}}));

  // The driver sends like a task without windows: the tasks run until the answer is there.
  EXPECT_EQ(SendMessageW(second, kAsk, 0, 0), 208);
  // Only the second round is listed, because each comparison empties the spy's record.
  EXPECT_TRUE(Received(spy, {{kAsk, kSent, 0, 0, second}, {kAskBack, kSent, 0, 0, first}}));
}

// Checks the order of the steps in GetMessageW: sent messages, then posted ones, then the quit
// request.
TEST_F(MessageQueueTest, SentMessagesComeBeforePostedOnesAndQuitAfterThem) {
  HWND sender = nullptr;
  HWND receiver = nullptr;
  TestApp& senderApp = StartWithWindow("sender", &sender);
  TestApp& receiverApp = StartWithWindow("receiver", &receiver);
  device::MessageSpy spy;
  spy.Watch(receiver);

  RunOn(senderApp, [&] {
    // The three notes are queued before kAsk is sent, yet kAsk must be recorded first, as incoming
    // sends are handled before the posted queue is looked at.
    for (WPARAM n = 1; n <= 3; ++n) PostMessageW(receiver, kNote, n, 0);
    SendMessageW(receiver, kAsk, 0, 0);
  });
  EXPECT_TRUE(Received(spy, {{kAsk, kSent},
                             {kNote, kPosted | kWParam, 1},
                             {kNote, kPosted | kWParam, 2},
                             {kNote, kPosted | kWParam, 3}}));

  // A quit request waits until the posted messages are taken, even those posted after it.
  RunOn(receiverApp, [&] {
    PostMessageW(receiver, kNote, 4, 0);
    PostQuitMessage(5);
    // Queued after the quit request but still delivered, since the request is a flag on the task
    // and has no place in the queue.
    PostMessageW(receiver, kNote, 5, 0);
  });
  EXPECT_TRUE(Received(spy, {{kNote, kPosted | kWParam, 4}, {kNote, kPosted | kWParam, 5}}));
  EXPECT_FALSE(device.IsRunning(receiverApp.task));
  EXPECT_EQ(device.ExitCode(receiverApp.task), 5);
  // The sender has no exit code because it is still running; the quit request concerned only the
  // task that made it.
  EXPECT_EQ(device.ExitCode(senderApp.task), std::nullopt);
}

// Covers both conditions for WM_PAINT: nothing else is left to take, and the window is visible.
TEST_F(MessageQueueTest, PaintComesOnlyWhenTheQueueIsEmpty) {
  HWND shown = nullptr;
  HWND hidden = nullptr;
  TestApp& app = StartApp("painter", [&](TestApp& self) {
    shown = CreateTestWindow(self.instance, u"shown", WS_VISIBLE, RECT{0, 0, 50, 50});
    hidden = CreateTestWindow(self.instance, u"hidden", 0, RECT{0, 0, 50, 50});
  });
  device::MessageSpy spy;
  spy.Watch(shown);
  spy.Watch(hidden);

  // Two invalidations between posted messages: one WM_PAINT, after both; DefWindowProcW's
  // painting erases.
  RunOn(app, [&] {
    InvalidateRect(shown, nullptr, TRUE);
    PostMessageW(shown, kNote, 1, 0);
    InvalidateRect(shown, nullptr, TRUE);
    PostMessageW(shown, kNote, 2, 0);
    // The hidden window is marked for painting too, but TakePaint passes over it, so the first
    // list holds nothing for it.
    InvalidateRect(hidden, nullptr, TRUE);
  });
  EXPECT_TRUE(Received(spy, {{kNote, kPosted | kWParam, 1},
                             {kNote, kPosted | kWParam, 2},
                             {WM_PAINT, kPosted, 0, 0, shown},
                             {WM_ERASEBKGND, kSent, 0, 0, shown}}));

  // The hidden window is painted once it shows.
  RunOn(app, [&] { ShowWindow(hidden, SW_SHOWNA); });
  EXPECT_TRUE(Received(spy, {{WM_PAINT, kPosted, 0, 0, hidden},
                             {WM_ERASEBKGND, kSent, 0, 0, hidden}}));
}

// Three ways for a handle to go stale are tried: destroyed at once, destroyed with a message still
// queued, and owned by a program that has ended.
TEST_F(MessageQueueTest, MessagesToWindowsThatAreGoneFailQuietly) {
  HWND gone = nullptr;
  HWND queued = nullptr;
  HWND ofEndedProgram = nullptr;
  TestApp& app = StartApp("app", [&](TestApp& self) {
    gone = CreateTestWindow(self.instance, u"gone", 0, RECT{});
    queued = CreateTestWindow(self.instance, u"queued", 0, RECT{});
    DestroyWindow(gone);
  });
  TestApp& ended = StartApp("ended", [&](TestApp& self) {
    ofEndedProgram = CreateTestWindow(self.instance, u"ended", 0, RECT{});
  });
  RunOn(ended, [] { PostQuitMessage(0); });
  ASSERT_FALSE(device.IsRunning(ended.task));

  // Posted, then destroyed before the queue reaches it: never delivered.
  device::MessageSpy spy;
  spy.Watch(queued);
  RunOn(app, [&] {
    PostMessageW(queued, kNote, 0, 0);
    DestroyWindow(queued);
  });
  // kNote must be missing: the window's destruction takes its queued message along, and only the
  // WM_DESTROY sent meanwhile is seen.
  EXPECT_TRUE(Received(spy, {{WM_DESTROY, kSent}}));

  struct Call {
    const char* name;
    // LONG_PTR is wide enough for BOOL, LRESULT and handle results alike, so one loop can compare
    // them all with 0.
    std::function<LONG_PTR()> call;
  };
  MSG stale{gone, kNote, 0, 0, 0, {}};
  WCHAR text[8] = u"x";
  RECT rect{};
  for (HWND window : {gone, queued, ofEndedProgram}) {
    // Built anew for each handle, because the lambdas refer to the loop's window variable.
    const std::vector<Call> calls = {
        {"PostMessageW", [&] { return PostMessageW(window, kNote, 0, 0); }},
        {"SendMessageW", [&] { return SendMessageW(window, kNote, 0, 0); }},
        {"DispatchMessageW", [&] { stale.hwnd = window; return DispatchMessageW(&stale); }},
        {"DestroyWindow", [&] { return DestroyWindow(window); }},
        {"SetForegroundWindow", [&] { return SetForegroundWindow(window); }},
        {"SetFocus", [&] { return reinterpret_cast<LONG_PTR>(SetFocus(window)); }},
        {"ShowWindow", [&] { return ShowWindow(window, SW_SHOW); }},
        {"GetWindowTextW", [&] { return GetWindowTextW(window, text, 8); }},
        {"GetClientRect", [&] { return GetClientRect(window, &rect); }},
        {"GetWindowLongPtrW", [&] { return GetWindowLongPtrW(window, GWLP_USERDATA); }},
        {"InvalidateRect", [&] { return InvalidateRect(window, nullptr, TRUE); }},
    };
    // The calls run on a program that is still alive, though its own windows are gone, so they
    // fail because of the handle and not the caller.
    RunOn(app, [&] {
      EXPECT_FALSE(IsWindow(window));
      for (const Call& call : calls) {
        // Cleared before each call, or the error left by the previous one would hide a function
        // that sets none.
        SetLastError(0);
        EXPECT_EQ(call.call(), 0) << call.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)) << call.name;
      }
    });
  }
}

}  // namespace
