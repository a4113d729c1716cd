// The kanji text library's life cycle on Windows. The library is ready once its font is:
// without a Japanese font nothing could be drawn, so VorneInit answers 0 and the program reports
// the last error.
#include "platform/vorne.h"
#include "vorne_font.h"

namespace {
constexpr int kVorneVersion = 100;  // 1.00, as the device's library
}

int VorneInit() { return vorne::OpenFont() ? 1 : 0; }

int VorneGetVersion() { return kVorneVersion; }

void VorneRelease() { vorne::CloseFont(); }
