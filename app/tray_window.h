// The program's main window: hidden, it owns the tray icon and receives the program's
// commands (the tray's taps, the accelerators, the requests of a second start and of
// cooperating applications). The box's dialog relays to it what the box asks of it.
#pragma once

#include "app/window_base.h"

class Application;

class TrayWindow : public WindowBase {
 public:
  HWND window = nullptr;         // the main window, recorded when it is created
  Application* owner = nullptr;  // gives the instance and the box's dialog
};
