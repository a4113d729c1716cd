// The program's entry: a start while the program runs hands its request to the running one
// and ends; the first start runs the program.
#include <new>

#include "app/application.h"
#include "app/command_line.h"
#include "app/setup_dialog.h"
#include "foundation/vorne.h"
#include "platform/win32.h"

namespace {

constexpr int kHandedOver = 1;
constexpr int kLibraryFailed = -1;
constexpr int kErrorTextUnits = 64;

// The running program's main window, found by its class: "HANABOE" is registered, and class
// names match without regard to case.
HWND RunningInstance() { return FindWindowW(TEXT("Hanaboe"), nullptr); }

void ReportLibraryFailure() {
  WCHAR text[kErrorTextUnits];
  wnsprintfW(text, kErrorTextUnits, TEXT("VORNE.DLL Initialize error\r\nError=%x"),
             GetLastError());
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBoxW(nullptr, text, TEXT("VORNE Error"), MB_OK);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  CopyCommandLine(commandLine);
  SplitCommandLine(CommandLineCopy, &ArgumentCount, ArgumentTable);
  HWND target = nullptr;
  WCHAR first = 0;
  if (ArgumentCount >= 2) {
    target = reinterpret_cast<HWND>(static_cast<LONG_PTR>(_wtol(ArgumentTable[1])));
  }
  if (ArgumentCount >= 3) first = static_cast<WCHAR>(_wtol(ArgumentTable[2]) & 0xFFFF);

  HWND running = RunningInstance();
  if (running != nullptr) {
    RequestBox(running, target, first, 1);
    return kHandedOver;
  }

  InitCommonControls();
  if (!VorneInit()) {
    ReportLibraryFailure();
    return kLibraryFailed;
  }
  LibraryVersion = VorneGetVersion();
  int result = 0;
  Application* application = new (std::nothrow) Application;
  if (application != nullptr) {
    if (application->Init(instance, target, first)) result = application->Run();
    delete application;
  }
  VorneRelease();
  return result;
}
