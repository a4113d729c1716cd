// The taskbar: tray icons added, changed and removed with Shell_NotifyIconW, a tap on one
// reaching its window as the callback message, and the launcher starting a program again.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "device/cooperating_demo_app.h"
#include "device_test_support.h"
#include "device/draw_log.h"
#include "device/notepad_app.h"
#include "device/resource_handles.h"
#include "device/resource_table.h"
#include "device/screen.h"
#include "device/taskbar.h"
#include "test_files.h"

namespace {

using device::kLParam;
using device::kPosted;
using device::kWParam;
using device_testing::CreateTestWindow;
using device_testing::DeviceTest;
using device_testing::Handler;
using device_testing::Received;
using device_testing::TestApp;

constexpr UINT kTrayId = 10003;
constexpr WORD kStateZeroIcon = 104;
constexpr WORD kStateOneIcon = 105;

uint16_t Word(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               (static_cast<unsigned char>(bytes[at + 1]) << 8));
}
uint32_t Dword(const std::string& bytes, size_t at) {
  return Word(bytes, at) | (static_cast<uint32_t>(Word(bytes, at + 2)) << 16);
}

// The program's two tray icons, from its .ico files, as its compiled resources hold them: an
// RT_GROUP_ICON per file naming one RT_ICON per image.
class TrayIconResources {
 public:
  TrayIconResources() {
    const std::pair<WORD, const char*> files[] = {{kStateZeroIcon, "tray_state0.ico"},
                                                  {kStateOneIcon, "tray_state1.ico"}};
    WORD nextImage = 1;
    for (const auto& [name, file] : files) {
      const std::string ico = testing_files::ReadBytes(testing_files::SourceDir() + "/resources/" + file);
      const uint16_t count = Word(ico, 4);
      std::string group = ico.substr(0, 6);
      for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * size_t{i};
        group += ico.substr(entry, 12);  // size, colours, planes, bits, bytes
        group += std::string{static_cast<char>(nextImage), 0};
        Add(3, nextImage++, ico.substr(Dword(ico, entry + 12), Dword(ico, entry + 8)));
      }
      Add(14, name, group);
    }
    std::sort(entries_.begin(), entries_.end(), [](const ResourceEntry& a, const ResourceEntry& b) {
      return std::pair(a.type, a.name) < std::pair(b.type, b.name);
    });
    table_ = ResourceTable{entries_.data(), entries_.size()};
  }
  const ResourceTable* table() const { return &table_; }

 private:
  void Add(WORD type, WORD name, const std::string& bytes) {
    // 4-byte aligned, as compiled tables keep resources.
    auto& words = blocks_.emplace_back((bytes.size() + 3) / 4);
    std::memcpy(words.data(), bytes.data(), bytes.size());
    entries_.push_back(ResourceEntry{type, name, 0x0409, reinterpret_cast<const BYTE*>(words.data()),
                                     static_cast<DWORD>(bytes.size())});
  }

  std::vector<std::vector<uint32_t>> blocks_;
  std::vector<ResourceEntry> entries_;
  ResourceTable table_{};
};

// Bound to test programs' instances, so it lives as long as the process.
const TrayIconResources& Icons() {
  static const TrayIconResources icons;
  return icons;
}

// How often the single-instance program of the launcher test was called by a second start.
int singleInstanceCalls = 0;

POINT Centre(const RECT& rect) {
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class TaskbarTest : public DeviceTest {
 protected:
  void StartTaskbar(std::vector<device::Program> launcher = {}) {
    device.Start(device::TaskbarProgram(std::move(launcher)));
    ASSERT_TRUE(device.RunUntilIdle());
  }

  // A program with one window to own tray icons, the tray icons among its resources.
  TestApp& StartIconOwner(HWND* window, Handler* handler = nullptr) {
    return StartApp("owner", [=](TestApp& app) {
      BindResourceTable(app.instance, Icons().table());
      *window = CreateTestWindow(app.instance, u"owner", WS_VISIBLE, RECT{0, 0, 200, 100},
                                 nullptr, handler);
    });
  }

  static HICON LoadTrayIcon(const TestApp& app, WORD name) {
    return static_cast<HICON>(
        LoadImageW(app.instance, MAKEINTRESOURCEW(name), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  }

  // Shell_NotifyIconW on the app's task, as the program calls it.
  BOOL Notify(const TestApp& app, DWORD message, NOTIFYICONDATAW data) {
    BOOL result = FALSE;
    RunOn(app, [&] { result = Shell_NotifyIconW(message, &data); });
    return result;
  }

  static NOTIFYICONDATAW Record(HWND window, UINT id, UINT flags, HICON icon = nullptr,
                                std::u16string_view tip = u"") {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = id;
    data.uFlags = flags;
    data.uCallbackMessage = WM_COMMAND;
    data.hIcon = icon;
    std::copy_n(tip.begin(), std::min<size_t>(tip.size(), 63), data.szTip);
    return data;
  }

  static std::vector<uint32_t> Pixels(HICON icon) {
    const LoadedIcon* loaded = LoadedIconOf(icon);
    return loaded != nullptr ? loaded->pixels : std::vector<uint32_t>{};
  }

  void TapAt(POINT point) { device.Tap(point.x, point.y); }
};

TEST_F(TaskbarTest, ATapPostsTheCallbackAndTheTaskbarTakesTapsWhileTheProgramRunsAMenu) {
  StartTaskbar();
  // The handler runs a loop of its own on the first tap, as a popup menu does, until told to
  // end it; it notes how deep each callback arrives and whether Alt is down then.
  struct Callback {
    WPARAM wParam;
    LPARAM lParam;
    int depth;
    bool alt;
  };
  std::vector<Callback> callbacks;
  int depth = 0;
  constexpr UINT kEndMenu = WM_APP + 7;
  Handler* handler = Handle([&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message != WM_COMMAND) return DefWindowProcW(window, message, wParam, lParam);
    callbacks.push_back({wParam, lParam, depth, (GetAsyncKeyState(VK_MENU) & 0x8000) != 0});
    if (depth == 0) {
      ++depth;
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0 && msg.message != kEndMenu) DispatchMessageW(&msg);
      --depth;
    }
    return 0;
  });
  HWND owner = nullptr;
  TestApp& app = StartIconOwner(&owner, handler);
  HICON icon = LoadTrayIcon(app, kStateZeroIcon);
  ASSERT_NE(icon, nullptr);
  const std::vector<uint32_t> pixels = Pixels(icon);
  ASSERT_TRUE(Notify(app, NIM_ADD, Record(owner, kTrayId, NIF_MESSAGE | NIF_ICON | NIF_TIP, icon, u"Hanaboe")));
  // The tray keeps its own copy of the image: the program may free its handle at once.
  RunOn(app, [&] { DestroyIcon(icon); });

  const std::vector<device::TrayIcon> icons = device::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].window, owner);
  EXPECT_EQ(icons[0].id, kTrayId);
  EXPECT_EQ(icons[0].callbackMessage, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(icons[0].tip, u"Hanaboe");
  EXPECT_EQ(icons[0].icon.width, 16);
  EXPECT_EQ(icons[0].icon.pixels, pixels);
  const RECT& place = icons[0].rect;
  EXPECT_EQ(place.right - place.left, 16);
  EXPECT_GE(place.top, 240 - device::kTaskbarHeight);
  EXPECT_LE(place.bottom, 240);

  device::MessageSpy spy;
  spy.Watch(owner);
  TapAt(Centre(place));
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_TRUE(Received(spy, {{WM_COMMAND, kPosted | kWParam | kLParam, kTrayId, WM_LBUTTONDOWN}}));

  // The program is inside its menu loop now; the taskbar still takes the next tap, with Alt.
  device.KeyDown(VK_MENU);
  TapAt(Centre(place));
  ASSERT_TRUE(device.RunUntilIdle());
  device.KeyUp(VK_MENU);
  ASSERT_EQ(callbacks.size(), 2u);
  EXPECT_EQ(callbacks[1].depth, 1) << "the second tap arrived while the first was being handled";
  EXPECT_FALSE(callbacks[0].alt);
  EXPECT_TRUE(callbacks[1].alt);
  EXPECT_EQ(callbacks[1].wParam, kTrayId);
  EXPECT_EQ(callbacks[1].lParam, WM_LBUTTONDOWN);
  ASSERT_TRUE(PostMessageW(owner, kEndMenu, 0, 0));
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_EQ(depth, 0);
}

TEST_F(TaskbarTest, ModifyChangesOnlyTheFieldsItNamesAndDeleteTakesTheIconAway) {
  StartTaskbar();
  HWND owner = nullptr;
  TestApp& app = StartIconOwner(&owner);
  HICON zero = LoadTrayIcon(app, kStateZeroIcon);
  HICON one = LoadTrayIcon(app, kStateOneIcon);
  ASSERT_NE(Pixels(zero), Pixels(one));
  ASSERT_TRUE(Notify(app, NIM_ADD, Record(owner, kTrayId, NIF_MESSAGE | NIF_ICON | NIF_TIP, zero, u"Hanaboe")));

  ASSERT_TRUE(Notify(app, NIM_MODIFY, Record(owner, kTrayId, NIF_ICON, one)));
  ASSERT_EQ(device::TrayIcons().size(), 1u);
  EXPECT_EQ(device::TrayIcons()[0].icon.pixels, Pixels(one));
  EXPECT_EQ(device::TrayIcons()[0].tip, u"Hanaboe");

  ASSERT_TRUE(Notify(app, NIM_MODIFY, Record(owner, kTrayId, NIF_TIP, zero, u"Kana")));
  EXPECT_EQ(device::TrayIcons()[0].tip, u"Kana");
  EXPECT_EQ(device::TrayIcons()[0].icon.pixels, Pixels(one)) << "NIF_ICON was not given";

  // A null icon (the program could not load its own) leaves an empty place.
  ASSERT_TRUE(Notify(app, NIM_MODIFY, Record(owner, kTrayId, NIF_ICON, nullptr)));
  EXPECT_EQ(device::TrayIcons()[0].icon.width, 0);
  const RECT place = device::TrayIcons()[0].rect;

  ASSERT_TRUE(Notify(app, NIM_DELETE, Record(owner, kTrayId, 0)));
  EXPECT_TRUE(device::TrayIcons().empty());
  device::MessageSpy spy;
  spy.Watch(owner);
  TapAt(Centre(place));
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_TRUE(Received(spy, {})) << "a tap where the icon was posts nothing";
}

TEST_F(TaskbarTest, ShellNotifyIconRefusesWhatItCannotDo) {
  HWND owner = nullptr;
  TestApp& app = StartIconOwner(&owner);
  const NOTIFYICONDATAW full = Record(owner, kTrayId, NIF_MESSAGE | NIF_TIP, nullptr, u"Hanaboe");
  EXPECT_FALSE(Notify(app, NIM_ADD, full)) << "no taskbar runs";
  StartTaskbar();
  ASSERT_TRUE(Notify(app, NIM_ADD, full));

  NOTIFYICONDATAW small = full;
  small.cbSize = sizeof small - 1;
  NOTIFYICONDATAW goneWindow = full;
  goneWindow.hWnd = reinterpret_cast<HWND>(0x7FFF0);
  const struct {
    const char* what;
    DWORD message;
    NOTIFYICONDATAW data;
  } refused[] = {
      {"the same icon twice", NIM_ADD, full},
      {"a record shorter than NOTIFYICONDATAW", NIM_ADD, small},
      {"a window that does not exist", NIM_ADD, goneWindow},
      {"modify an icon never added", NIM_MODIFY, Record(owner, kTrayId + 1, NIF_TIP)},
      {"delete an icon never added", NIM_DELETE, Record(owner, kTrayId + 1, 0)},
      {"an unknown message", 7, full},
  };
  for (const auto& row : refused) {
    EXPECT_FALSE(Notify(app, row.message, row.data)) << row.what;
  }
  ASSERT_EQ(device::TrayIcons().size(), 1u);
  EXPECT_EQ(device::TrayIcons()[0].tip, u"Hanaboe") << "nothing refused changed the icon";

  // A tip that fills all 64 units without a terminator is cut to 63, never read past.
  NOTIFYICONDATAW longTip = Record(owner, kTrayId, NIF_TIP);
  std::fill(std::begin(longTip.szTip), std::end(longTip.szTip), u'x');
  ASSERT_TRUE(Notify(app, NIM_MODIFY, longTip));
  EXPECT_EQ(device::TrayIcons()[0].tip, std::u16string(63, u'x'));
}

TEST_F(TaskbarTest, IconsLineUpFromTheRightAndAGoneWindowTakesItsIconAlong) {
  StartTaskbar();
  HWND first = nullptr;
  HWND second = nullptr;
  TestApp& app = StartApp("owner", [&](TestApp& self) {
    first = CreateTestWindow(self.instance, u"first", 0, RECT{});
    second = CreateTestWindow(self.instance, u"second", 0, RECT{});
  });
  ASSERT_TRUE(Notify(app, NIM_ADD, Record(first, 1, NIF_MESSAGE)));
  ASSERT_TRUE(Notify(app, NIM_ADD, Record(second, 2, NIF_MESSAGE)));
  const std::vector<device::TrayIcon> both = device::TrayIcons();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_LE(both[0].rect.right, 640);
  EXPECT_LE(both[1].rect.right, both[0].rect.left) << "the second icon sits left of the first";

  RunOn(app, [&] { DestroyWindow(first); });
  const std::vector<device::TrayIcon> left = device::TrayIcons();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].window, second);
  EXPECT_EQ(left[0].rect.left, both[0].rect.left) << "it moved to the right end";
}

TEST_F(TaskbarTest, TheBarStaysBehindTopmostWindowsThatWereThereBeforeIt) {
  // The input box is such a window: topmost, along the bottom edge, over the bar's place.
  HWND box = nullptr;
  StartApp("box", [&](TestApp& app) {
    box = CreateTestWindow(app.instance, u"box", WS_VISIBLE, RECT{2, 218, 619, 238});
    SetWindowPos(box, HWND_TOPMOST, 2, 218, 617, 20, 0);
  });
  StartTaskbar();
  EXPECT_EQ(WindowFromPoint(POINT{300, 228}), box);
  EXPECT_EQ(WindowFromPoint(POINT{630, 228}), FindWindowW(device::kTaskbarClass, nullptr));
}

TEST_F(TaskbarTest, TheLauncherStartsTheProgramAgainWithAnEmptyCommandLine) {
  // A single-instance program, as Hanaboe is: a second start tells the first and ends.
  static constexpr WCHAR kClass[] = u"SingleInstance";
  static constexpr UINT kCalled = WM_APP + 3;
  std::vector<std::u16string> commandLines;
  std::vector<HINSTANCE> instances;
  singleInstanceCalls = 0;
  const device::Program single{"single", [&](HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    commandLines.push_back(commandLine);
    instances.push_back(instance);
    if (HWND running = FindWindowW(kClass, nullptr)) {
      SendMessageW(running, kCalled, 0, 0);
      return 1;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == kCalled) ++singleInstanceCalls;
      return DefWindowProcW(window, message, wParam, lParam);
    };
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);
    CreateWindowExW(0, kClass, u"", 0, 0, 0, 10, 10, nullptr, nullptr, instance, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
  }};
  const device::Program other{"other", [](HINSTANCE, HINSTANCE, LPWSTR, int) { return 0; }};
  const device::TaskId first = device.Start(single, u"500 97");
  ASSERT_TRUE(device.RunUntilIdle());
  StartTaskbar({other, single});

  const std::vector<device::LauncherButton> buttons = device::LauncherButtons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].name, "other");
  EXPECT_EQ(buttons[1].name, "single");
  EXPECT_LE(buttons[0].rect.right, buttons[1].rect.left);
  EXPECT_GE(buttons[1].rect.top, 240 - device::kTaskbarHeight);

  // The pen lifted off the button starts nothing.
  const POINT button = Centre(buttons[1].rect);
  device.PenDown(button.x, button.y);
  device.PenUp(button.x, button.y - 20);
  ASSERT_TRUE(device.RunUntilIdle());
  EXPECT_EQ(commandLines.size(), 1u);

  TapAt(button);
  ASSERT_TRUE(device.RunUntilIdle());
  ASSERT_EQ(commandLines, (std::vector<std::u16string>{u"500 97", u""}));
  EXPECT_NE(instances[1], instances[0]) << "a task of its own";
  EXPECT_TRUE(device.IsRunning(first));
  EXPECT_EQ(singleInstanceCalls, 1) << "the second start reached the first";
}

TEST_F(TaskbarTest, TheScreenShowsTheBarWithItsButtonsAndTheTrayIcon) {
  StartTaskbar({device::NotepadProgram(), device::CooperatingDemoProgram()});
  HWND owner = nullptr;
  TestApp& app = StartIconOwner(&owner);
  HICON icon = LoadTrayIcon(app, kStateZeroIcon);
  ASSERT_TRUE(Notify(app, NIM_ADD, Record(owner, kTrayId, NIF_MESSAGE | NIF_ICON | NIF_TIP, icon, u"Hanaboe")));
  ASSERT_TRUE(device.RunUntilIdle());

  const device::Surface screen = device::CaptureScreen();
  testing_files::TempDir dir;
  std::string error;
  EXPECT_TRUE(device::SaveScreenshot(dir.File("taskbar.png"), error)) << error;
  constexpr device::Pixel kBar = 0xC0C0C0;
  EXPECT_EQ(screen.At(320, 240 - device::kTaskbarHeight), device::kWhite) << "the bar's top edge";
  EXPECT_EQ(screen.At(320, 230), kBar);

  // The icon shows as its image, the bar wherever its mask lets the background through.
  const device::TrayIcon shown = device::TrayIcons().at(0);
  const LoadedIcon& image = shown.icon;
  int opaque = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t pixel = image.pixels[static_cast<size_t>(y) * image.width + x];
      const device::Pixel expected = (pixel >> 24) == 0xFF ? (pixel & 0xFFFFFF) : kBar;
      opaque += (pixel >> 24) == 0xFF;
      ASSERT_EQ(screen.At(shown.rect.left + x, shown.rect.top + y), expected) << x << ", " << y;
    }
  }
  EXPECT_GT(opaque, 0);

  HWND bar = FindWindowW(device::kTaskbarClass, nullptr);
  const std::vector<std::u16string> labels = device::TextsDrawnIn(bar);
  EXPECT_NE(std::find(labels.begin(), labels.end(), u"notepad"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), u"demo"), labels.end());
}

}  // namespace
