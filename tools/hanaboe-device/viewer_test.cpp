// The viewer on a virtual X display (Xvfb): a click on the launcher, text copied on the host,
// keys typed with xdotool; what the notepad received, what the window shows (against the
// headless runner's screenshot of the same steps, pixel for pixel at twice the size), and a
// clean exit on SIGTERM. Its processor time while idle is measured by bench/viewer-idle.
#include <SDL.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "png_testing.h"
#include "device/taskbar.h"
#include "process_testing.h"
#include "test_files.h"
#include "tools/hanaboe-device/device_session.h"
#include "tools/hanaboe-device/installed_programs.h"

extern char** environ;

namespace {

using process_testing::WaitUntil;
using testing::HasSubstr;
using testing_files::TempDir;

constexpr int kScale = 2;
constexpr char kPasted[] = "日本語を貼る";

std::string ReadIfThere(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return text.str();
}

// An X server of its own on a display it finds free itself (-displayfd).
class VirtualDisplay {
 public:
  bool Start(std::string& error) {
    const std::string xvfb = process_testing::FindInPath("Xvfb");
    if (xvfb.empty()) {
      error = "Xvfb is missing: scripts/setup installs it (Debian package xvfb)";
      return false;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      error = "no pipe for Xvfb";
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end first: it may be descriptor 3 itself.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words = {xvfb, "-displayfd",  "3",         "-screen",
                                      "0",  "1400x600x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed != 0) {
      close(pipeEnds[0]);
      pid_ = -1;
      error = "cannot start Xvfb";
      return false;
    }
    // Xvfb writes the display's number once it accepts clients.
    std::string number;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 10000) == 1 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    if (number.empty()) {
      error = "Xvfb named no display within 10 s";
      return false;
    }
    display_ = ":" + number;
    return true;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    process_testing::WaitForExit(pid_, 10);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class ViewerTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(display_.Start(error)) << error;
    xdotool_ = process_testing::FindInPath("xdotool");
    ASSERT_FALSE(xdotool_.empty()) << "xdotool is missing: scripts/setup installs it";
    setenv("DISPLAY", display_.display().c_str(), 1);
  }

  // Runs xdotool on the test's display; its output. Meanwhile this process answers for the
  // clipboard it owns, as any host application does while the viewer reads it.
  std::string Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {xdotool_};
    command.insert(command.end(), arguments.begin(), arguments.end());
    process_testing::Finished done = process_testing::Run(
        command, {"DISPLAY=" + display_.display()}, 30, [] { SDL_PumpEvents(); });
    EXPECT_EQ(done.status, 0) << "xdotool " << arguments.at(0) << ": " << done.errors;
    return done.output;
  }

  // Where the launcher shows the program's button, on the device's screen.
  static POINT LauncherButton(const TempDir& dir, const std::string& name) {
    std::unique_ptr<device::Device> phone =
        frontend::BootWithTaskbar(dir.File("probe"), false, frontend::InstalledPrograms());
    phone->RunUntilIdle();
    for (const device::LauncherButton& button : device::LauncherButtons()) {
      if (button.name == name) {
        return POINT{(button.rect.left + button.rect.right) / 2,
                     (button.rect.top + button.rect.bottom) / 2};
      }
    }
    ADD_FAILURE() << "no launcher button for " << name;
    return POINT{};
  }

  VirtualDisplay display_;
  std::string xdotool_;
};

// Ends the program at the end of the scope unless it has been waited for: a test that stops
// early leaves no viewer behind.
struct EndsWithScope {
  pid_t& pid;
  ~EndsWithScope() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

TEST_F(ViewerTest, ShowsTheScreenAndTakesHostInputIntoTheNotepad) {
  TempDir dir;
  const POINT button = LauncherButton(dir, "notepad");
  testing_files::WriteBytes(dir.File("viewer.script"), "watch class PWDocument\n");
  const std::string transcript = dir.File("transcript.txt");
  const std::string screenshot = dir.File("viewer.png");
  process_testing::Spawned viewer =
      process_testing::Spawn({HANABOE_DEVICE, "--root", dir.File("root"), "--script",
                              dir.File("viewer.script"), "--screenshot", screenshot},
                             transcript, dir.File("errors.txt"), {"DISPLAY=" + display_.display()});
  ASSERT_GT(viewer.pid, 0) << viewer.error;
  EndsWithScope ending{viewer.pid};
  auto shown = [&](const std::string& text) {
    return [&, text] { return ReadIfThere(transcript).find(text) != std::string::npos; };
  };
  ASSERT_TRUE(WaitUntil(shown("[viewer]\n"), 20)) << ReadIfThere(dir.File("errors.txt"));
  // Text copied on the host: this process owns the X clipboard and answers for it whenever it
  // waits.
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ASSERT_EQ(SDL_SetClipboardText(kPasted), 0) << SDL_GetError();
  auto pump = [] { SDL_PumpEvents(); };
  const std::string window =
      Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Hanaboe device$"});
  const std::string id = window.substr(0, window.find('\n'));

  Xdotool({"mousemove", "--window", id, std::to_string(button.x * kScale),
           std::to_string(button.y * kScale), "click", "1"});
  EXPECT_TRUE(WaitUntil(shown("notepad started"), 20, pump));
  Xdotool({"windowfocus", "--sync", id});
  Xdotool({"key", "ctrl+v"});
  EXPECT_TRUE(
      WaitUntil(shown(std::string("host clipboard put on the device: \"") + kPasted), 20, pump))
      << ReadIfThere(transcript);
  Xdotool({"type", "--delay", "10", "Hello, World! 1+2=3"});
  Xdotool({"key", "Return"});
  Xdotool({"type", "--delay", "10", "ok"});
  // A repaint takes what changed: the first line as it was finished (with the line break's, or
  // alone), then the second line's characters.
  const std::string firstLine =
      std::string("PWDocument shows \"") + kPasted + "Hello, World! 1+2=3\"";
  EXPECT_TRUE(WaitUntil(shown(firstLine), 20, pump)) << ReadIfThere(transcript);
  EXPECT_TRUE(WaitUntil(shown("\"ok\"\n"), 20, pump)) << ReadIfThere(transcript);
  SDL_Quit();

  kill(viewer.pid, SIGUSR1);
  ASSERT_TRUE(WaitUntil(shown("screenshot written to " + screenshot + "\n"), 20));
  kill(viewer.pid, SIGTERM);
  EXPECT_EQ(process_testing::WaitForExit(viewer.pid, 20), 0);
  viewer.pid = -1;
  EXPECT_EQ(ReadIfThere(dir.File("errors.txt")), "");

  // The same steps headless: the window shows that screen, each pixel as a 2 x 2 block.
  testing_files::WriteBytes(dir.File("same.script"),
                            "tap launcher notepad\n"
                            "clipboard \"" +
                                std::string(kPasted) +
                                "\"\n"
                                "key Ctrl+V\n"
                                "type \"Hello, World! 1+2=3\"\n"
                                "key Enter\n"
                                "type ok\n"
                                "screenshot " +
                                dir.File("headless.png") + "\n");
  process_testing::Finished headless =
      process_testing::Run({HANABOE_DEVICE, "--headless", "--script", dir.File("same.script"),
                            "--root", dir.File("root2")});
  ASSERT_EQ(headless.status, 0) << headless.errors;
  device::Surface device(0, 0);
  device::Surface scaled(0, 0);
  ASSERT_TRUE(device::ReadPng(dir.File("headless.png"), device));
  ASSERT_TRUE(device::ReadPng(screenshot, scaled));
  ASSERT_EQ(scaled.width(), device.width() * kScale);
  ASSERT_EQ(scaled.height(), device.height() * kScale);
  int differing = 0;
  for (int y = 0; y < scaled.height(); ++y) {
    for (int x = 0; x < scaled.width(); ++x) {
      differing += scaled.At(x, y) != device.At(x / kScale, y / kScale);
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
