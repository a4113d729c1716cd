// Modal dialogs: the owner is disabled while the dialog's own message loop runs; the loop ends
// when EndDialog is called or the dialog is destroyed. Loops nest: a message box or a menu
// opened inside a modal dialog runs its own loop inside this one.
#include "core/device_state.h"
#include "dialogs/dialog_manager.h"
#include "dialogs/modal_loop.h"

namespace device {
namespace {

bool Ended(HWND dialog) {
  DialogState state;
  return !ReadDialogState(dialog, state) || state.ended != 0;
}

Window* LiveWindow(HWND window) { return Booted()->windows.Find(window); }

bool CanBeActivated(Window* window) {
  return window != nullptr && WindowManager::IsVisible(window) && WindowManager::IsEnabled(window);
}

// Activates a window of the calling task: in the foreground when the task has it (or nobody
// does), else only within the task, as a task behind others may not take the front.
void Activate(HWND window) {
  DeviceState* device = Booted();
  Window* front = device->foreground;
  if (front == nullptr || !front->alive || front->task == device->scheduler.Current()) {
    SetForegroundWindow(window);
  } else {
    SetActiveWindow(window);
  }
}

// After the dialog: activation goes back to the owner, or else to the window that was in front
// before the dialog came, so the keys have somewhere to go.
void ActivateAfter(HWND dialog, Window* owner, HWND previousForeground) {
  Task* self = Booted()->scheduler.Current();
  if (self->active == nullptr || self->active->handle != dialog) return;
  if (owner != nullptr && owner->alive && CanBeActivated(owner)) {
    Activate(owner->handle);
    return;
  }
  Window* previous = LiveWindow(previousForeground);
  if (previous != nullptr && previous->handle != dialog && CanBeActivated(previous)) {
    SetForegroundWindow(previous->handle);
  }
}

}  // namespace

INT_PTR RunModalDialog(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                       DLGPROC procedure, LPARAM param) {
  DeviceState* device = Booted();
  if (device == nullptr || device->scheduler.Current()->isDriver) return -1;
  // The owner is the top-level window of the one given.
  Window* ownerWindow = nullptr;
  if (owner != nullptr) {
    ownerWindow = device->windows.Find(owner);
    if (ownerWindow == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return -1;
    }
    ownerWindow = WindowManager::TopLevel(ownerWindow);
  }
  HWND previousForeground = GetForegroundWindow();
  HWND window = CreateDialogFromTemplate(
      instance, dialog, ownerWindow != nullptr ? ownerWindow->handle : nullptr, procedure, param);
  if (window == nullptr) return -1;
  DialogState state;
  ReadDialogState(window, state);
  state.modal = 1;
  WriteDialogState(window, state);

  bool disabledOwner = ownerWindow != nullptr && WindowManager::IsEnabled(ownerWindow);
  if (disabledOwner) EnableWindow(ownerWindow->handle, FALSE);
  if (!Ended(window)) {
    ShowWindow(window, SW_SHOW);
    Activate(window);
  }
  MSG msg;
  auto running = [window] { return !Ended(window); };
  while (running() && NextModalMessage(&msg, running)) {
    if (msg.message == WM_QUIT) {
      // The quit request is for the loop outside: it gets it again.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (HandleDialogKey(window, msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }

  INT_PTR result = ReadDialogState(window, state) && state.ended ? state.result : 0;
  if (disabledOwner && ownerWindow->alive) EnableWindow(ownerWindow->handle, TRUE);
  if (IsWindow(window)) {
    ActivateAfter(window, ownerWindow, previousForeground);
    DestroyWindow(window);
  }
  return result;
}

}  // namespace device

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM param) {
  device::DialogTemplate dialog;
  if (!device::ReadDialogTemplate(dialogTemplate, SIZE_MAX, dialog) || dialog.hasMenu ||
      !dialog.className.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  return device::RunModalDialog(instance, dialog, owner, procedure, param);
}
