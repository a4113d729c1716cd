// The device context's state and the drawing calls besides text: SelectObject, colours and
// background mode, FillRect, DrawIconEx.
#include "graphics/device_context.h"
#include "graphics/gdi_objects.h"
#include "device/resource_handles.h"
#include "platform/win32_gdi.h"

using device::ContextOf;
using device::DeviceContext;
using device::DrawTarget;
using device::GdiKind;

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = ContextOf(dc);
  const device::GdiObject* found = device::GdiObjectOf(object);
  if (context == nullptr || found == nullptr) return nullptr;
  HGDIOBJ* slot = found->kind == GdiKind::kBrush ? &context->brush
                  : found->kind == GdiKind::kPen ? &context->pen
                                                 : &context->font;
  HGDIOBJ previous = *slot;
  *slot = object;
  return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  DeviceContext* context = ContextOf(dc);
  if (context == nullptr) return CLR_INVALID;
  COLORREF previous = context->textColor;
  context->textColor = color & 0xFFFFFF;
  return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  DeviceContext* context = ContextOf(dc);
  if (context == nullptr) return CLR_INVALID;
  COLORREF previous = context->backColor;
  context->backColor = color & 0xFFFFFF;
  return previous;
}

int SetBkMode(HDC dc, int mode) {
  DeviceContext* context = ContextOf(dc);
  if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = context->backMode;
  context->backMode = mode;
  return previous;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* context = ContextOf(dc);
  const device::GdiObject* found = device::GdiObjectOf(reinterpret_cast<HGDIOBJ>(brush));
  if (context == nullptr || rect == nullptr || found == nullptr || found->kind != GdiKind::kBrush) {
    return 0;
  }
  device::Pixel color;
  if (!device::BrushPixel(brush, color)) return 1;  // NULL_BRUSH fills nothing
  DrawTarget target = device::TargetOf(*context);
  if (target.surface != nullptr) {
    target.surface->Fill(device::Offset(*rect, target.origin.x, target.origin.y), color,
                         target.clip);
  }
  return 1;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT) {
  DeviceContext* context = ContextOf(dc);
  const LoadedIcon* loaded = LoadedIconOf(icon);
  if (context == nullptr || loaded == nullptr) return FALSE;
  DrawTarget target = device::TargetOf(*context);
  if (target.surface != nullptr) {
    device::IconImage image{loaded->width, loaded->height, loaded->pixels.data()};
    target.surface->DrawIcon(image, target.origin.x + x, target.origin.y + y, width, height,
                             target.clip);
  }
  return TRUE;
}
