// Brushes, pens and fonts behind HGDIOBJ handles: the stock objects, and the solid brushes
// programs create. A handle is the object's address; only live objects are found from it.
#pragma once

#include "device/surface.h"
#include "platform/win32_gdi.h"

namespace device {

enum class GdiKind { kBrush, kPen, kFont };

struct GdiObject {
  GdiKind kind;
  COLORREF color;   // what a brush fills or a pen draws with: RGB(192, 192, 192) for LTGRAY_BRUSH
  bool empty;       // NULL_BRUSH and NULL_PEN: draws nothing
  bool stock;       // GetStockObject's: DeleteObject leaves it alone
};

// The live object behind a handle, or null.
const GdiObject* GdiObjectOf(HGDIOBJ object);
// The pixel a brush fills with; false for NULL_BRUSH and for a handle that is no brush.
bool BrushPixel(HBRUSH brush, Pixel& pixel);

}  // namespace device
