// The host keyboard as the device's: each physical key as its place on a US keyboard.
#pragma once

#include <SDL.h>

#include "platform/win32_types.h"

namespace frontend {

// The device's virtual key for the host key: letters, digits, the symbol keys, Enter,
// Backspace, Escape, Tab, Space, Delete, Insert, Home, End, Page Up and Down, the arrows,
// Alt, Ctrl and Shift (either side). 0 for a key the device does not have.
BYTE DeviceKeyFor(SDL_Scancode scancode);

}  // namespace frontend
