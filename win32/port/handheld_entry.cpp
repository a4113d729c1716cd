// The desktop's UTF-16 entry point calls the program's entry function as the handheld calls
// it: the instance, no previous instance, the command line without the program's name, the
// show command.
//
// On the handheld any program may bring a window to the front (SetForegroundWindow); the
// desktop lets only the foreground process do so, and those it allows. A start of the program
// is the process the user just started, so it allows them all: a second start's request then
// lets the running program bring its box forward, as on the handheld.
#include "platform/win32.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand) {
  AllowSetForegroundWindow(ASFW_ANY);
  return HandheldWinMain(instance, nullptr, commandLine, showCommand);
}
