// Showing and hiding inside the device.
#pragma once

#include "windowing/window_manager.h"

namespace device {

// Shows or hides the window, repainting what it uncovers or shows, and leaves the activation
// where it is (ShowWindow moves it). Answers whether it was visible.
bool ShowWithoutActivating(Window* window, bool show);

}  // namespace device
