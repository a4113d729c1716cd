// A dialog template in its binary DLGTEMPLATE form, read into plain fields: the header, its
// variable-length texts, and each DLGITEMTEMPLATE with its class and title.
//
//   IDD_SETUP's "&Exit" button reads as {0x50010000, 0, 151, 19, 34, 12, 1004, u"BUTTON",
//   u"&Exit", 0}; its icon static as {..., u"STATIC", u"", 101}.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win32_dialog.h"

namespace device {

struct DialogItem {
  DWORD style = 0;  // WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CENTER: 0x50010300
  DWORD exStyle = 0;
  short x = 0;  // position and size in dialog units, in the dialog's client area
  short y = 0;
  short cx = 0;
  short cy = 0;
  WORD id = 0;  // 1009; 0xFFFF for -1 (IDC_STATIC)
  // Upper case, the predefined classes by name whether the template numbers them (0x0080) or
  // names them ("Button"): u"BUTTON", u"EDIT", u"STATIC"; other names as written.
  std::u16string className;
  std::u16string text;  // u"&Dictionary"; empty when the title is a resource number
  WORD textResource = 0;  // the title as a resource number: 101 for an icon; 0 for a text
};

struct DialogTemplate {
  DWORD style = 0;  // WS_POPUP | WS_BORDER | DS_SETFONT: 0x80800040
  DWORD exStyle = 0;
  short x = 0;
  short y = 0;
  short cx = 0;  // 241 dialog units
  short cy = 0;
  bool hasMenu = false;   // the template names a menu
  std::u16string className;  // empty for the system's dialog class
  std::u16string caption;
  WORD pointSize = 0;  // 8; only with DS_SETFONT
  std::u16string font;  // u"VurivizUdezuz"
  std::vector<DialogItem> items;
};

// Reads the template at bytes, of which at most size may be read (SIZE_MAX for a template of
// unknown size, trusted as the system trusts one). False for a template that ends early, an
// extended template (DLGTEMPLATEEX) or a text without its terminator.
bool ReadDialogTemplate(const void* bytes, size_t size, DialogTemplate& dialog);

}  // namespace device
