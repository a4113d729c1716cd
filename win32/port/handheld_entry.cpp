// The desktop's UTF-16 entry point calls the program's entry function as the handheld calls
// it: the instance, no previous instance, the command line without the program's name, the
// show command.
#include "platform/win32.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand) {
  return HandheldWinMain(instance, nullptr, commandLine, showCommand);
}
