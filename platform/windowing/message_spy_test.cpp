// The spy's comparison: a mismatch lists both sequences side by side; ignored messages.
#include "device_test_support.h"

namespace {

using device::kPosted;
using device::kSent;
using device::kWParam;
using device_testing::CreateTestWindow;
using device_testing::DeviceTest;
using device_testing::TestApp;

using MessageSpyTest = DeviceTest;

TEST_F(MessageSpyTest, MismatchListsBothSequencesSideBySide) {
  HWND window = nullptr;
  TestApp& app = StartApp("app", [&](TestApp& self) {
    window = CreateTestWindow(self.instance, u"spied", 0, RECT{});
  });
  device::MessageSpy spy;
  spy.Watch(window);
  RunOn(app, [&] {
    SendMessageW(window, WM_USER, 1, 0);
    PostMessageW(window, WM_COMMAND, 2, 0);
  });
  std::vector<device::SpiedMessage> recorded = spy.messages();
  std::string listing = spy.Compare({{WM_USER, kSent | kWParam, 1}, {WM_COMMAND, kSent}});
  EXPECT_EQ(listing,
            "    expected                                             received\n"
            "  0 WM_USER+0 sent w=0x1 l=*                             WM_USER+0 sent w=0x1 l=0x0 to 0x10020\n"
            "> 1 WM_COMMAND sent w=* l=*                              WM_COMMAND posted w=0x2 l=0x0 to 0x10020\n");
  EXPECT_TRUE(spy.messages().empty());

  // The same record, compared with what it is, matches; a missing message is listed as "-".
  for (const auto& message : recorded) spy.Record(message);
  EXPECT_EQ(spy.Compare({{WM_USER, kSent, 0, 0, window}, {WM_COMMAND, kPosted | kWParam, 2}}), "");
  for (const auto& message : recorded) spy.Record(message);
  EXPECT_NE(spy.Compare({{WM_USER, kSent}}).find("> 1 -"), std::string::npos);

  // A message ignored is not recorded.
  spy.Ignore(WM_COMMAND);
  for (const auto& message : recorded) spy.Record(message);
  EXPECT_EQ(spy.Compare({{WM_USER, kSent}}), "");
}

}  // namespace
