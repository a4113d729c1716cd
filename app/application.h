// The program's outermost object: the instance it runs as, its accelerators, and the window
// objects it owns: the hidden main window (TrayWindow) and the popup dialog that carries the
// input box (BoxHost). The entry function makes it, runs its start-up and its message loop,
// and deletes it.
#pragma once

#include "platform/win32.h"

class TrayWindow;
class BoxHost;

class Application {
 public:
  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Registers the window classes, creates the main window (and with it the tray icon) and the
  // box's hidden dialog, reads the settings and opens the dictionary; then asks itself for the
  // box for target (null: the window at the centre of the screen) with first typed into it
  // (0: nothing). 1 when the message loop is to run. 0 when the program is to end: something
  // could not be made, or there were no settings or no dictionary and the setup dialog ran
  // instead, its choices saved, and both window objects are gone.
  int Init(HINSTANCE instance, HWND target, WCHAR first);
  // The message loop, with the accelerators translated for every message of the thread; then
  // the box's dialog object is deleted (its window went with the main window, and the main
  // window's object with its window), and the settings are saved, or deleted after an
  // uninstall. Answers WM_QUIT's wParam.
  int Run();

  HINSTANCE instance = nullptr;      // the handle the entry function was given
  HACCEL accelerators = nullptr;     // accelerator table 103: Alt+J, Alt+S, Alt+X
  TrayWindow* trayWindow = nullptr;  // the main window's object; belongs to its window
  BoxHost* boxHost = nullptr;        // the box's dialog object; lives until the program ends
};

// Asks the running program's main window for the box: for target with first typed into it
// (ID_REQUEST_BOX, posted), or without a target for the window at the centre of the screen
// (ID_ACTIVATE: sent when sendActivation is 1, else posted).
void RequestBox(HWND mainWindow, HWND target, WCHAR first, int sendActivation);
