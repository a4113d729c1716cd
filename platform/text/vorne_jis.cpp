// The kanji text library's per-character JIS conversion of outgoing and incoming clipboard
// text: units spelt as code page 932 spells them become JIS X 0208's spelling and back
// (encoding/jis_pairs.h). The device's library and the Windows build's VORNE.dll both compile
// this file.
#include "platform/vorne.h"
#include "encoding/jis_pairs.h"

namespace {

// The conversion in progress. A library's data is each process's own: on the device each
// program is a task of its own thread, and in a Windows process every call comes from the one
// user-interface thread.
thread_local WCHAR* convBuffer = nullptr;  // where units go; null while only counting
thread_local int convCount = 0;  // units produced since VorneSetConvBuffer, a final 0 included
thread_local bool convEnded = false;  // a 0 has ended the text; later units are ignored

void AppendConverted(WCHAR unit) {
  if (convEnded) return;
  if (convBuffer != nullptr) convBuffer[convCount] = unit;
  ++convCount;
  if (unit == 0) convEnded = true;
}

}  // namespace

void VorneSetConvBuffer(WCHAR* buffer) {
  convBuffer = buffer;
  convCount = 0;
  convEnded = false;
}

void VorneUnicodeToJisChar(WCHAR unit) { AppendConverted(cp932::ToJisSpelling(unit)); }

void VorneJisToUnicodeChar(WCHAR unit) { AppendConverted(cp932::ToCodePageSpelling(unit)); }

int VorneGetConvCount() { return convCount; }
