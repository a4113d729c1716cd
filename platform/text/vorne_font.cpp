// The kanji text library's font measures, from the device's font. Without a font (the device
// refuses to start then) both measures answer 0.
#include "platform/vorne.h"
#include "device/device_font.h"

int VorneFontHeight() {
  const device::DeviceFont* font = device::SharedFont();
  return font != nullptr ? font->lineHeight() : 0;
}

int VorneFontWidth() {
  const device::DeviceFont* font = device::SharedFont();
  return font != nullptr ? font->cellWidth() : 0;
}
