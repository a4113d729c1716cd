// Where a window's pixels are: every top-level window has a surface the size of its rectangle;
// a child draws into its top-level window's surface, inside its own client area and its
// parents'.
#pragma once

#include "device/surface.h"
#include "windowing/window_manager.h"

namespace device {

// The surface of the window's top-level window, made (white) or resized to that window's
// rectangle first; a resize keeps the pixels that still fit.
Surface& SurfaceOf(Window* window);
// The window's rectangle in its top-level surface's coordinates.
RECT RectOnSurface(const Window* window);
// The top left of the window's client area on its top-level surface.
POINT ClientOriginOnSurface(const Window* window);
// The part of the top-level surface the window's client area may change: its client area,
// inside the client area of every parent.
RECT ClientClipOnSurface(const Window* window);
// The part of the top-level surface the whole window (frame too) may change: its rectangle,
// inside the client area of every parent.
RECT WindowClipOnSurface(const Window* window);

}  // namespace device
