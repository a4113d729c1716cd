// A DIALOG statement's content and its Win32 DLGTEMPLATE form: the header, then each control as a
// DLGITEMTEMPLATE aligned to 4 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "byte_writer.h"

namespace rc {

// CONTROL "&Exit", 1004, "Button", WS_TABSTOP, 151, 19, 34, 12.
struct DialogControl {
  uint32_t style = 0;    // WS_CHILD | WS_VISIBLE | WS_TABSTOP: 0x50010000
  uint32_t exStyle = 0;
  int16_t x = 0;         // position and size in dialog units
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  uint16_t id = 0;       // 1004; 0xFFFF for -1
  NameOrOrdinal windowClass;  // ordinal 0x0080 (button) or u"BUTTON"
  NameOrOrdinal text;         // u"&Exit", or ordinal 101 for the icon of a static icon
};

struct DialogTemplate {
  uint32_t style = 0;    // WS_POPUP | WS_BORDER | DS_SETFONT: 0x80800040
  uint32_t exStyle = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;     // 241 dialog units
  int16_t height = 0;
  std::u16string caption;   // empty for none
  uint16_t pointSize = 0;   // 8; written only when the style has DS_SETFONT
  std::u16string font;      // u"VurivizUdezuz"
  std::vector<DialogControl> controls;
};

constexpr uint32_t kDialogSetFont = 0x40;  // DS_SETFONT: the template carries a font

std::vector<uint8_t> EncodeDialog(const DialogTemplate& dialog);

}  // namespace rc
