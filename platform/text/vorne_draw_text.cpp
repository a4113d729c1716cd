// The kanji text library's drawing: one line of text in the device's font, in the context's
// text colour, inside the rectangle. Only the glyphs are drawn; the background is the window's
// erase.
#include <string>

#include "platform/vorne.h"
#include "graphics/device_context.h"
#include "device/device_font.h"

int VorneDrawText(HDC dc, const WCHAR* text, int length, RECT* rect, UINT) {
  device::DeviceContext* context = device::ContextOf(dc);
  const device::DeviceFont* font = device::SharedFont();
  if (context == nullptr || font == nullptr || text == nullptr || rect == nullptr) return 0;
  if (length < 0) length = static_cast<int>(std::char_traits<char16_t>::length(text));
  const device::DrawTarget target = device::TargetOf(*context);
  if (target.surface != nullptr) {
    font->DrawInRect(*target.surface, target.origin, text, length, *rect,
                     device::PixelOf(context->textColor), target.clip);
  }
  device::LogDrawnText(*context, std::u16string(text, static_cast<size_t>(length)), *rect,
                       "VorneDrawText");
  return 1;
}
