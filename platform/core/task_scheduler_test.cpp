// Tasks: start-up with a command line, exit codes, Sleep on the device clock, idle, and the
// same run every time.
#include <cstring>
#include <string>
#include <vector>

#include "device_test_support.h"
#include "device/resource_table.h"

namespace {

using device_testing::CreateTestWindow;
using device_testing::DeviceTest;
using device_testing::Handler;
using device_testing::kRunAction;
using device_testing::TestApp;

constexpr UINT kNote = WM_APP + 20;

using TaskSchedulerTest = DeviceTest;

TEST_F(TaskSchedulerTest, ProgramsStartInOrderWithTheirCommandLinesAndExitCodes) {
  std::vector<std::u16string> ran;
  std::vector<HINSTANCE> instances;
  std::vector<bool> foundDialog;
  static const BYTE kTemplate[4] = {};
  static const ResourceEntry kEntries[] = {{5, 102, 0x0409, kTemplate, 4}};
  static const ResourceTable kResources = {kEntries, 1};
  auto program = [&](const char* name, int exitCode, const ResourceTable* resources = nullptr) {
    return device::Program{name,
                           [&, name, exitCode](HINSTANCE instance, HINSTANCE previous,
                                               LPWSTR commandLine, int) {
                             EXPECT_EQ(previous, nullptr);
                             ran.push_back(std::u16string(name, name + std::strlen(name)) + u":" +
                                           commandLine);
                             commandLine[0] = 0;  // the entry may cut its command line in place
                             instances.push_back(instance);
                             foundDialog.push_back(
                                 FindResourceW(instance, MAKEINTRESOURCEW(102), RT_DIALOG) != nullptr);
                             return exitCode;
                           },
                           resources};
  };
  device::TaskId first = device.Start(program("first", 3, &kResources), u"500 97");
  device::TaskId second = device.Start(program("second", -1), u"\"a b\"");
  EXPECT_TRUE(device.IsRunning(first));  // started, waiting for its turn
  ASSERT_TRUE(device.RunUntilIdle());

  EXPECT_EQ(ran, (std::vector<std::u16string>{u"first:500 97", u"second:\"a b\""}));
  EXPECT_FALSE(device.IsRunning(first));
  EXPECT_EQ(device.ExitCode(first), 3);
  EXPECT_EQ(device.ExitCode(second), -1);
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_NE(instances[0], instances[1]);
  EXPECT_EQ(device.InstanceOf(first), instances[0]);
  // Each program finds its own resources while it runs, and nothing is left bound after it.
  EXPECT_EQ(foundDialog, (std::vector<bool>{true, false}));
  EXPECT_EQ(FindResourceW(instances[0], MAKEINTRESOURCEW(102), RT_DIALOG), nullptr);
}

TEST_F(TaskSchedulerTest, SleepMovesTheDeviceClockAndLetsOtherTasksRun) {
  HWND listener = nullptr;
  DWORD heardAt = 0;
  Handler* hears = Handle([&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kNote) heardAt = GetTickCount();
    return DefWindowProcW(window, message, wParam, lParam);
  });
  TestApp& sleeper = StartApp("sleeper");
  TestApp& other = StartApp("other", [&](TestApp& self) {
    listener = CreateTestWindow(self.instance, u"listener", 0, RECT{}, nullptr, hears);
  });

  DWORD before = 0;
  DWORD after = 0;
  RunOn(sleeper, [&] {
    before = GetTickCount();
    PostMessageW(listener, kNote, 0, 0);
    Sleep(1000);
    after = GetTickCount();
  });
  EXPECT_EQ(after - before, 1000u);
  EXPECT_EQ(heardAt, before);  // handled while the sleeper slept, no device time later
  EXPECT_EQ(device.Now(), after);

  // Two sleepers wake in the order of their wake-up times, not of their sleeps.
  std::vector<std::string> woke;
  std::function<void()> longSleep = [&] {
    Sleep(300);
    woke.push_back("long at " + std::to_string(GetTickCount() - after));
  };
  std::function<void()> shortSleep = [&] {
    Sleep(100);
    woke.push_back("short at " + std::to_string(GetTickCount() - after));
  };
  PostMessageW(sleeper.agent, kRunAction, 0, reinterpret_cast<LPARAM>(&longSleep));
  PostMessageW(other.agent, kRunAction, 0, reinterpret_cast<LPARAM>(&shortSleep));
  // RunFor stops the clock where it was asked to, with the long sleep still under way.
  ASSERT_TRUE(device.RunFor(200));
  EXPECT_EQ(device.Now(), after + 200);
  EXPECT_EQ(woke, std::vector<std::string>{"short at 100"});
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_EQ(woke, (std::vector<std::string>{"short at 100", "long at 300"}));
}

TEST_F(TaskSchedulerTest, RunUntilIdleGivesUpOnATaskThatNeverStopsSleeping) {
  TestApp& restless = StartApp("restless");
  std::function<void()> forever = [] {
    for (;;) Sleep(10);
  };
  PostMessageW(restless.agent, kRunAction, 0, reinterpret_cast<LPARAM>(&forever));
  EXPECT_FALSE(device.RunUntilIdle());
  EXPECT_TRUE(device.IsRunning(restless.task));
  // Powering off ends it where it sleeps.
}

// Three programs passing a note around with sleeps and sends, from a fresh device.
std::vector<std::string> PassTheNote() {
  std::vector<std::string> log;
  HWND windows[3] = {};
  Handler handler = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message != kNote) return DefWindowProcW(window, message, wParam, lParam);
    int self = window == windows[0] ? 0 : window == windows[1] ? 1 : 2;
    log.push_back(std::to_string(self) + " got " + std::to_string(wParam) + " at " +
                  std::to_string(GetTickCount()));
    if (wParam >= 12) return 0;
    HWND next = windows[(self + 1) % 3];
    if (wParam % 2 == 0) {
      PostMessageW(next, kNote, wParam + 1, 0);
      Sleep(static_cast<DWORD>(10 * self));
      PostMessageW(windows[(self + 2) % 3], kNote, wParam + 2, 0);
    } else {
      SendMessageW(next, kNote, wParam + 1, 0);
    }
    return 0;
  };
  device::Device phone;
  for (int i = 0; i < 3; ++i) {
    phone.Start({"program" + std::to_string(i), [&, i](HINSTANCE instance, HINSTANCE, LPWSTR, int) {
                   WNDCLASSW windowClass{};
                   windowClass.lpfnWndProc = device_testing::TestWindowProc;
                   windowClass.hInstance = instance;
                   windowClass.lpszClassName = device_testing::kTestClass;
                   RegisterClassW(&windowClass);
                   windows[i] = CreateTestWindow(instance, u"note", 0, RECT{}, nullptr, &handler);
                   return device_testing::RunMessageLoop();
                 }});
  }
  EXPECT_TRUE(phone.RunUntilIdle());
  PostMessageW(windows[0], kNote, 0, 0);
  EXPECT_TRUE(phone.RunUntilIdle());
  return log;
}

TEST(TaskSchedulerRepeatTest, TheSameScenarioRunsTheSameWayEveryTime) {
  std::vector<std::string> first = PassTheNote();
  EXPECT_GT(first.size(), 12u);
  for (int run = 0; run < 5; ++run) EXPECT_EQ(PassTheNote(), first) << "run " << run;
}

}  // namespace

namespace {

TEST(TaskSchedulerWatchdogTest, ATaskThatNeverWaitsStopsTheRunWithItsName) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        device::Settings settings;
        settings.watchdogSeconds = 1;
        device::Device phone(settings);
        phone.Start({"spinner", [](HINSTANCE, HINSTANCE, LPWSTR, int) {
                       volatile bool forever = true;
                       while (forever) {
                       }
                       return 0;
                     }});
        phone.RunUntilIdle();
      },
      "device watchdog: task \"spinner\" has run 1 s without waiting");
}

}  // namespace
