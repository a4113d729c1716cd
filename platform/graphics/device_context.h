// Device contexts: opening and closing them, and where a drawing call through one lands.
#pragma once

#include "graphics/paint_state.h"
#include "device/surface.h"

namespace device {

// A new context for the window (null: one that only measures); with paintRect, BeginPaint's,
// clipped to that client rectangle too.
HDC OpenContext(Window* window, const RECT* paintRect);
// False for a handle that is no open context.
bool CloseContext(HDC dc);
// The open context behind a handle, or null.
DeviceContext* ContextOf(HDC dc);

// Where a call through a context draws: client coordinates move by origin onto the surface,
// and only pixels inside clip may change. Surface is null when nothing can be drawn (a
// measuring context, a window that is gone).
struct DrawTarget {
  Surface* surface = nullptr;
  POINT origin{};
  RECT clip{};
};
DrawTarget TargetOf(const DeviceContext& context);

}  // namespace device
