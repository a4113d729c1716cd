// The device's two hot paths: a key press from the driver until the focus window has handled
// WM_KEYDOWN, WM_CHAR and WM_KEYUP; and SendMessageW to a window of another task, from the
// driver and from a task.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "device/device.h"
#include "platform/win32.h"

namespace {

constexpr UINT kRunAction = WM_APP + 1;  // lParam: a std::function<void()> to call
constexpr UINT kPing = WM_APP + 2;
constexpr int kSendsPerAction = 1000;

int handledKeys = 0;

LRESULT BenchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kRunAction:
      (*reinterpret_cast<std::function<void()>*>(lParam))();
      return 0;
    case kPing:
      return static_cast<LRESULT>(wParam + 1);
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_KEYUP:
      ++handledKeys;
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// A program with one visible window that runs the standard loop.
device::Program WindowProgram(const char* name, HWND* window) {
  return {name, [window](HINSTANCE instance, HINSTANCE, LPWSTR, int) {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = BenchProc;
            windowClass.hInstance = instance;
            windowClass.lpszClassName = u"Bench";
            RegisterClassW(&windowClass);
            *window = CreateWindowExW(0, u"Bench", u"bench", WS_VISIBLE, 0, 0, 100, 20, nullptr,
                                      nullptr, instance, nullptr);
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
              TranslateMessage(&msg);
              DispatchMessageW(&msg);
            }
            return 0;
          }};
}

device::Settings Unwatched() {
  device::Settings settings;
  settings.watchdogSeconds = 0;
  return settings;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "device bench: %s\n", what);
    std::exit(1);
  }
}

void BM_KeyPressRoundTrip(benchmark::State& state) {
  device::Device phone(Unwatched());
  HWND window = nullptr;
  phone.Start(WindowProgram("typist", &window));
  Check(phone.RunUntilIdle() && SetForegroundWindow(window) && phone.RunUntilIdle(), "start");
  handledKeys = 0;
  for (auto _ : state) {
    phone.PressKey('A');
    phone.RunUntilIdle();
  }
  Check(handledKeys == 3 * static_cast<int>(state.iterations()), "keys lost");
}
BENCHMARK(BM_KeyPressRoundTrip);

void BM_SendFromDriverToTask(benchmark::State& state) {
  device::Device phone(Unwatched());
  HWND window = nullptr;
  phone.Start(WindowProgram("receiver", &window));
  Check(phone.RunUntilIdle(), "start");
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(window, kPing, 1, 0));
}
BENCHMARK(BM_SendFromDriverToTask);

void BM_SendBetweenTasks(benchmark::State& state) {
  device::Device phone(Unwatched());
  HWND sender = nullptr;
  HWND receiver = nullptr;
  phone.Start(WindowProgram("sender", &sender));
  phone.Start(WindowProgram("receiver", &receiver));
  Check(phone.RunUntilIdle(), "start");
  LRESULT sum = 0;
  std::function<void()> sends = [&] {
    for (int i = 0; i < kSendsPerAction; ++i) sum += SendMessageW(receiver, kPing, 1, 0);
  };
  for (auto _ : state) {
    PostMessageW(sender, kRunAction, 0, reinterpret_cast<LPARAM>(&sends));
    phone.RunUntilIdle();
  }
  Check(sum == 2 * kSendsPerAction * static_cast<LRESULT>(state.iterations()), "sends lost");
  state.counters["per_send"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kSendsPerAction,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SendBetweenTasks)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
