// The program's outermost object: the instance it runs as, its accelerators, and the window
// objects it owns: the hidden main window (TrayWindow) and the popup dialog that carries the
// input box (BoxHost).
#pragma once

#include "platform/win32.h"

class TrayWindow;
class BoxHost;

class Application {
 public:
  HINSTANCE instance = nullptr;      // the handle the entry function was given
  HACCEL accelerators = nullptr;     // accelerator table 103: Alt+J, Alt+S, Alt+X
  TrayWindow* trayWindow = nullptr;  // the main window's object; belongs to its window
  BoxHost* boxHost = nullptr;        // the box's dialog object; lives until the program ends
};
