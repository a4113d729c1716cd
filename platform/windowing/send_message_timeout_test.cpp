// SendMessageTimeoutW on the device clock: an answer in time, a receiver too slow or not
// answering at all, what the caller handles while it waits, and a receiver that seems hung.
#include <string>

#include "device_test_support.h"

namespace {

using device::kSent;
using device::kWParam;
using device_testing::CreateTestWindow;
using device_testing::DeviceTest;
using device_testing::Handler;
using device_testing::Received;
using device_testing::TestApp;

constexpr UINT kAsk = WM_APP + 20;      // answered with 40 + wParam after wParam seconds
constexpr UINT kAskBack = WM_APP + 21;  // the receiver asks the caller back first
constexpr UINT kBusy = WM_APP + 22;     // posted: the receiver sleeps wParam ms without looking

struct Outcome {
  LRESULT returned = -1;
  DWORD_PTR answer = 0;
  DWORD error = 0;
  DWORD waited = 0;  // device time the call took
};

class SendMessageTimeoutTest : public DeviceTest {
 protected:
  SendMessageTimeoutTest() {
    // Both windows answer kAsk.
    Handler* calling = Handle([](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
      return message == kAsk ? 40 : DefWindowProcW(window, message, wParam, lParam);
    });
    callerApp_ = &StartApp("caller", [this, calling](TestApp& app) {
      caller_ = CreateTestWindow(app.instance, u"caller", 0, RECT{}, nullptr, calling);
    });
    Handler* receiving = Handle([this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == kAsk) {
        Sleep(static_cast<DWORD>(wParam) * 1000);
        return static_cast<LRESULT>(40 + wParam);
      }
      if (message == kAskBack) return SendMessageW(caller_, kAsk, 0, 0) + 100;
      if (message == kBusy) Sleep(static_cast<DWORD>(wParam));
      return DefWindowProcW(window, message, wParam, lParam);
    });
    StartApp("receiver", [this, receiving](TestApp& app) {
      receiver_ = CreateTestWindow(app.instance, u"receiver", 0, RECT{}, nullptr, receiving);
    });
  }

  // SendMessageTimeoutW on the calling task.
  Outcome Call(UINT message, WPARAM wParam, UINT flags, UINT timeout, HWND to = nullptr) {
    Outcome outcome;
    const DWORD start = GetTickCount();
    SetLastError(0);
    outcome.returned = SendMessageTimeoutW(to != nullptr ? to : receiver_, message, wParam, 0,
                                           flags, timeout, &outcome.answer);
    outcome.error = GetLastError();
    outcome.waited = GetTickCount() - start;
    return outcome;
  }
  // The same from the caller's task, the device then run until every task waits.
  Outcome Send(UINT message, WPARAM wParam, UINT flags, UINT timeout, HWND to = nullptr) {
    Outcome outcome;
    RunOn(*callerApp_, [&] { outcome = Call(message, wParam, flags, timeout, to); });
    return outcome;
  }

  TestApp* callerApp_ = nullptr;
  HWND caller_ = nullptr;
  HWND receiver_ = nullptr;
};

TEST_F(SendMessageTimeoutTest, AnAnswerInTimeIsGivenBackAndALateOneIsDropped) {
  Outcome inTime = Send(kAsk, 2, SMTO_NORMAL, 3000);
  EXPECT_EQ(1, inTime.returned);
  EXPECT_EQ(42u, inTime.answer);
  EXPECT_EQ(2000u, inTime.waited);

  device::MessageSpy spy;
  spy.Watch(receiver_);
  Outcome late = Send(kAsk, 5, SMTO_NORMAL, 1500);
  EXPECT_EQ(0, late.returned);
  EXPECT_EQ(static_cast<DWORD>(ERROR_TIMEOUT), late.error);
  EXPECT_EQ(1500u, late.waited) << "the caller gives up on the device clock";
  EXPECT_EQ(0u, late.answer);
  // The receiver had begun on it and finished it; the answer went nowhere.
  EXPECT_TRUE(Received(spy, {{kAsk, kSent | kWParam, 5}}));
}

TEST_F(SendMessageTimeoutTest, AMessageNotBegunWhenTheTimeRunsOutIsTakenBack) {
  device::MessageSpy spy;
  spy.Watch(receiver_);
  ASSERT_TRUE(PostMessageW(receiver_, kBusy, 4000, 0));
  ASSERT_TRUE(device.RunFor(0));  // the receiver is inside its Sleep now
  Outcome outcome = Send(kAsk, 0, SMTO_NORMAL, 1000);
  EXPECT_EQ(0, outcome.returned);
  EXPECT_EQ(1000u, outcome.waited);
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_TRUE(Received(spy, {{kBusy, device::kPosted | kWParam, 4000}})) << "never delivered";
}

TEST_F(SendMessageTimeoutTest, OnlyANormalWaitHandlesWhatIsSentToTheCallerMeanwhile) {
  Outcome normal = Send(kAskBack, 0, SMTO_NORMAL, 1000);
  EXPECT_EQ(1, normal.returned);
  EXPECT_EQ(140u, normal.answer) << "the caller answered the receiver's own question";
  EXPECT_EQ(0u, normal.waited);

  device::MessageSpy spy;
  spy.Watch(caller_);
  spy.Watch(receiver_);
  Outcome blocked = Send(kAskBack, 0, SMTO_BLOCK, 1000);
  EXPECT_EQ(0, blocked.returned);
  EXPECT_EQ(1000u, blocked.waited);
  // The question back reached the caller only once its own call had returned.
  EXPECT_TRUE(Received(spy, {{kAskBack, kSent, 0, 0, receiver_}, {kAsk, kSent, 0, 0, caller_}}));
}

TEST_F(SendMessageTimeoutTest, AReceiverThatSeemsHungIsNotWaitedFor) {
  // Busy for 20 s without looking for a message: hung once 5 s have passed.
  ASSERT_TRUE(PostMessageW(receiver_, kBusy, 20000, 0));
  ASSERT_TRUE(device.RunFor(1000));
  Outcome early;
  Outcome later;
  RunOn(*callerApp_, [&] {
    early = Call(kAsk, 0, SMTO_ABORTIFHUNG, 10000);
    later = Call(kAsk, 0, SMTO_ABORTIFHUNG, 10000);
  });
  EXPECT_EQ(0, early.returned);
  EXPECT_EQ(static_cast<DWORD>(ERROR_TIMEOUT), early.error);
  EXPECT_EQ(4000u, early.waited) << "it gives up when the receiver comes to seem hung";
  EXPECT_EQ(0, later.returned);
  EXPECT_EQ(0u, later.waited) << "it gives up at once";

  // A receiver that waits in its loop answers, however long ago it last looked.
  ASSERT_TRUE(device.RunFor(60000));
  Outcome idle = Send(kAsk, 1, SMTO_ABORTIFHUNG, 10000);
  EXPECT_EQ(1, idle.returned);
  EXPECT_EQ(41u, idle.answer);
}

TEST_F(SendMessageTimeoutTest, OwnWindowsAreCalledDirectlyAndWrongCallsFail) {
  device::MessageSpy spy;
  spy.Watch(caller_);
  Outcome own = Send(WM_NULL, 0, SMTO_NORMAL, 0, caller_);
  EXPECT_EQ(1, own.returned);
  EXPECT_TRUE(Received(spy, {{WM_NULL, kSent}}));

  Outcome gone = Send(kAsk, 0, SMTO_NORMAL, 1000, reinterpret_cast<HWND>(0x7777));
  EXPECT_EQ(0, gone.returned);
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), gone.error);

  Outcome flags = Send(kAsk, 0, 0x0008, 1000);  // SMTO_NOTIMEOUTIFNOTHUNG: not the handheld's
  EXPECT_EQ(0, flags.returned);
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), flags.error);

  // The driver waits on the clock too.
  const DWORD start = GetTickCount();
  DWORD_PTR answer = 0;
  EXPECT_EQ(0, SendMessageTimeoutW(receiver_, kAsk, 3, 0, SMTO_NORMAL, 500, &answer));
  EXPECT_EQ(500u, GetTickCount() - start);
}

}  // namespace
