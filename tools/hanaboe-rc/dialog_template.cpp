#include "dialog_template.h"

namespace rc {

std::vector<uint8_t> EncodeDialog(const DialogTemplate& dialog) {
  ByteWriter out;
  out.Dword(dialog.style);
  out.Dword(dialog.exStyle);
  out.Word(static_cast<uint16_t>(dialog.controls.size()));
  out.Word(static_cast<uint16_t>(dialog.x));
  out.Word(static_cast<uint16_t>(dialog.y));
  out.Word(static_cast<uint16_t>(dialog.width));
  out.Word(static_cast<uint16_t>(dialog.height));
  out.Word(0);  // no menu
  out.Word(0);  // the system's dialog class
  out.Text(dialog.caption);
  if ((dialog.style & kDialogSetFont) != 0) {
    out.Word(dialog.pointSize);
    out.Text(dialog.font);
  }
  for (const DialogControl& control : dialog.controls) {
    out.AlignTo4();
    out.Dword(control.style);
    out.Dword(control.exStyle);
    out.Word(static_cast<uint16_t>(control.x));
    out.Word(static_cast<uint16_t>(control.y));
    out.Word(static_cast<uint16_t>(control.width));
    out.Word(static_cast<uint16_t>(control.height));
    out.Word(control.id);
    out.Name(control.windowClass);
    out.Name(control.text);
    out.Word(0);  // no creation data
  }
  return out.Take();
}

}  // namespace rc
