// The kanji text library's one font on Windows: a fixed-pitch Japanese font at the handheld's
// 12 pixels, chosen through the system's font mapper by its character set (SHIFTJIS_CHARSET)
// with "MS Gothic" as the face asked for. Under Wine the prefix maps that name to IPAGothic.
#pragma once

#include "platform/win32_types.h"

namespace vorne {

// Creates the font and reads its measures: false, with the last error set, when the system
// has no font for Japanese text.
bool OpenFont();
void CloseFont();

// The font, null before OpenFont; its line height and half-width cell in pixels.
HFONT Font();
int LineHeight();
int CellWidth();

}  // namespace vorne
