// The viewer's loop: pump the device without waiting, show what changed, then sleep in SDL
// until an event or the device's next wake-up. It is the script runner's loop with a real
// backend: the same device, observer and transcript.
#include "tools/hanaboe-device/viewer.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "device/png_writer.h"
#include "device/screen.h"
#include "device/device_view.h"
#include "encoding/utf8.h"
#include "tools/hanaboe-device/device_session.h"
#include "tools/hanaboe-device/driver_clipboard.h"
#include "tools/hanaboe-device/host_keys.h"
#include "tools/hanaboe-device/script_runner.h"
#include "tools/hanaboe-device/transcript.h"

namespace frontend {
namespace {

constexpr char kTitle[] = "Hanaboe device";
constexpr int kExitNoDisplay = 2;

// The SDL video drivers the host's session offers: X11 for DISPLAY, Wayland for
// WAYLAND_DISPLAY, in SDL's own order; empty without either. Left to itself SDL falls back to
// its offscreen driver, where the viewer's window would show nowhere and wait for ever.
std::string SessionVideoDrivers() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string drivers;
  if (x11 != nullptr && *x11 != 0) drivers = "x11";
  if (wayland != nullptr && *wayland != 0) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

int NoDisplay(const std::string& why) {
  std::fprintf(stderr,
               "hanaboe-device: no display found for the viewer (%s)\n"
               "to run without one: hanaboe-device --headless --script FILE\n",
               why.c_str());
  return kExitNoDisplay;
}

// The host's signals, blocked in every thread and taken by one that waits for them, which
// turns them into SDL events (a signal handler may not call into SDL): SIGUSR1 asks for a
// screenshot, SIGINT and SIGTERM close the viewer.
class HostSignals {
 public:
  explicit HostSignals(Uint32 screenshotEvent) {
    Signals(&signals_);
    thread_ = std::thread([this, screenshotEvent] {
      int signal = 0;
      while (sigwait(&signals_, &signal) == 0 && !stopping_) {
        SDL_Event event{};
        event.type = signal == SIGUSR1 ? screenshotEvent : static_cast<Uint32>(SDL_QUIT);
        SDL_PushEvent(&event);
      }
    });
  }
  HostSignals(const HostSignals&) = delete;
  HostSignals& operator=(const HostSignals&) = delete;
  ~HostSignals() {
    stopping_ = true;
    pthread_kill(thread_.native_handle(), SIGUSR1);
    thread_.join();
  }

  // Before any other thread starts, so that every thread inherits the block.
  static void Block() {
    sigset_t signals;
    Signals(&signals);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  }

 private:
  static void Signals(sigset_t* signals) {
    sigemptyset(signals);
    for (int signal : {SIGUSR1, SIGINT, SIGTERM}) sigaddset(signals, signal);
  }

  sigset_t signals_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

class Viewer {
 public:
  Viewer(device::Device& phone, int scale, std::string screenshotPath, Transcript& transcript)
      : phone_(phone),
        scale_(scale),
        screenshotPath_(std::move(screenshotPath)),
        transcript_(transcript),
        shown_(0, 0) {}

  bool Open(std::string& error);
  // Until the window closes.
  void Loop(ScriptRunner& runner);

 private:
  bool Handle(const SDL_Event& event);  // false to stop
  void Key(const SDL_KeyboardEvent& key);
  void Click(const SDL_MouseButtonEvent& button);
  void MirrorHostClipboard();
  // Shows the screen if it changed (or always); writes the screenshot when asked for.
  void Show(bool always);
  void WriteScreenshot();
  int WaitMilliseconds() const;

  device::Device& phone_;
  int scale_;
  std::string screenshotPath_;
  Transcript& transcript_;
  std::unique_ptr<SDL_Window, SdlDeleter> window_;
  std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
  std::unique_ptr<SDL_Texture, SdlDeleter> texture_;
  device::Surface shown_;  // the screen as the texture holds it
  bool screenshotWanted_ = false;
  std::string hostClipboard_;  // the host's text last put on the device's clipboard
  bool havePen_ = false;       // the left button went down on the screen
};

bool Viewer::Open(std::string& error) {
  const device::Settings& settings = phone_.settings();
  window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 settings.screenWidth * scale_, settings.screenHeight * scale_, 0));
  if (window_) {
    // The software renderer: the same pixels on every host, readable for screenshots, and
    // nothing to do between changes.
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (renderer_) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, settings.screenWidth,
                                     settings.screenHeight));
  }
  if (!texture_) {
    error = std::string("cannot open the viewer's window: ") + SDL_GetError();
    return false;
  }
  // Typed text and pen moves have no device events; left on, they would only wake the loop.
  SDL_StopTextInput();
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  SDL_EventState(SDL_TEXTINPUT, SDL_IGNORE);
  return true;
}

void Viewer::Loop(ScriptRunner& runner) {
  const Uint32 screenshotEvent = SDL_RegisterEvents(1);
  HostSignals signals(screenshotEvent);
  transcript_.Heading("viewer");
  Show(true);
  for (;;) {
    SDL_Event event;
    const int wait = WaitMilliseconds();
    bool got = wait < 0 ? SDL_WaitEvent(&event) != 0 : SDL_WaitEventTimeout(&event, wait) != 0;
    bool exposed = false;
    while (got) {
      if (event.type == screenshotEvent) {
        screenshotWanted_ = true;
      } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        exposed = true;
      } else if (!Handle(event)) {
        return;
      }
      got = SDL_PollEvent(&event) != 0;
    }
    // Whatever the input started, and every sleeper now due; never waits.
    phone_.RunFor(0);
    runner.observer().Collect();
    Show(exposed);
  }
}

int Viewer::WaitMilliseconds() const {
  const std::optional<DWORD> wake = device::NextWakeUp();
  if (!wake) return -1;
  const DWORD now = phone_.Now();
  if (*wake <= now) return 0;
  return static_cast<int>(std::min<DWORD>(*wake - now, INT_MAX));
}

bool Viewer::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Click(event.button);
      break;
    case SDL_CLIPBOARDUPDATE:
      MirrorHostClipboard();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) MirrorHostClipboard();
      break;
    default:
      break;
  }
  return true;
}

void Viewer::Key(const SDL_KeyboardEvent& key) {
  if (key.keysym.scancode == SDL_SCANCODE_F12) {
    if (key.type == SDL_KEYDOWN && key.repeat == 0) screenshotWanted_ = true;
    return;
  }
  const BYTE deviceKey = DeviceKeyFor(key.keysym.scancode);
  if (deviceKey == 0) return;
  // The host's text as the paste reads it (SDL may hold the focus event back until other
  // events come, so that alone is not enough).
  if (key.type == SDL_KEYDOWN && deviceKey == 'V' && (key.keysym.mod & KMOD_CTRL) != 0) {
    MirrorHostClipboard();
  }
  // A held host key repeats as a second key down, which the device counts as a repeat.
  if (key.type == SDL_KEYDOWN) {
    phone_.KeyDown(deviceKey);
  } else {
    phone_.KeyUp(deviceKey);
  }
}

void Viewer::Click(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  const device::Settings& settings = phone_.settings();
  const int x = std::clamp(button.x / scale_, 0, settings.screenWidth - 1);
  const int y = std::clamp(button.y / scale_, 0, settings.screenHeight - 1);
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    phone_.PenDown(x, y);
    havePen_ = true;
  } else if (havePen_) {
    phone_.PenUp(x, y);
    havePen_ = false;
  }
}

void Viewer::MirrorHostClipboard() {
  if (!SDL_HasClipboardText()) return;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return;
  std::string host(text);
  SDL_free(text);
  // Only new host text: what a device program put on its clipboard since stays.
  if (host == hostClipboard_) return;
  std::u16string units;
  if (!utf8::ToUtf16(host, units) || !PutClipboardText(units)) return;
  hostClipboard_ = host;
  transcript_.Event("host clipboard put on the device: " + Quote(units));
}

void Viewer::Show(bool always) {
  device::Surface screen = device::CaptureScreen();
  // The rows and columns that changed, as one rectangle.
  RECT changed{screen.width(), screen.height(), 0, 0};
  const bool sameSize = shown_.width() == screen.width() && shown_.height() == screen.height();
  for (int y = 0; y < screen.height(); ++y) {
    const device::Pixel* now = screen.Row(y);
    const device::Pixel* before = sameSize ? shown_.Row(y) : nullptr;
    for (int x = 0; x < screen.width(); ++x) {
      if (before != nullptr && now[x] == before[x]) continue;
      changed = RECT{std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                     std::max<LONG>(changed.right, x + 1), std::max<LONG>(changed.bottom, y + 1)};
    }
  }
  const bool dirty = changed.right > changed.left;
  if (dirty) {
    SDL_Rect area{changed.left, changed.top, changed.right - changed.left,
                  changed.bottom - changed.top};
    SDL_UpdateTexture(texture_.get(), &area, screen.Row(changed.top) + changed.left,
                      screen.width() * static_cast<int>(sizeof(device::Pixel)));
    shown_ = std::move(screen);
  }
  if (!dirty && !always && !screenshotWanted_) return;
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  if (screenshotWanted_) WriteScreenshot();  // before presenting: the back buffer is then gone
  SDL_RenderPresent(renderer_.get());
}

void Viewer::WriteScreenshot() {
  screenshotWanted_ = false;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  std::vector<Uint32> pixels(static_cast<size_t>(width) * height);
  std::string error;
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(),
                           width * static_cast<int>(sizeof(Uint32))) != 0) {
    transcript_.Event(std::string("screenshot failed: ") + SDL_GetError());
    return;
  }
  device::Surface image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.Fill({x, y, x + 1, y + 1}, pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF);
    }
  }
  if (!device::WritePng(image, screenshotPath_, error)) {
    transcript_.Event("screenshot failed: " + error);
    return;
  }
  transcript_.Event("screenshot written to " + screenshotPath_);
}

}  // namespace

int RunViewer(const Options& options, const std::string& root,
              const std::vector<device::Program>& programs, const Script* script) {
  // SDL_VIDEODRIVER, when given, names the drivers itself (kmsdrm on a console, say).
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen == nullptr || *chosen == 0) {
    const std::string drivers = SessionVideoDrivers();
    if (drivers.empty()) return NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  HostSignals::Block();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A click that gives the window the focus is a tap too: the device knows nothing of the
  // host's focus.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The window's own pixels under the software renderer, not an OpenGL texture behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return NoDisplay(SDL_GetError());
  int status = 0;
  {
    Transcript transcript(stdout, stderr);
    std::unique_ptr<device::Device> phone = BootWithTaskbar(root, true, programs);
    ScriptRunner runner(*phone, programs, transcript);
    Viewer viewer(*phone, options.scale, options.screenshot, transcript);
    std::string error;
    if (!viewer.Open(error)) {
      std::fprintf(stderr, "hanaboe-device: %s\n", error.c_str());
      status = 1;
    } else {
      transcript.Heading("boot");
      runner.Settle();
      if (script != nullptr && !runner.Run(*script)) status = 1;
      viewer.Loop(runner);
    }
  }
  SDL_Quit();
  return status;
}

}  // namespace frontend
