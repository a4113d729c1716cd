// The kanji text library's life cycle. The library keeps no state that needs starting, so it
// is always ready.
#include "foundation/vorne.h"

namespace {
constexpr int kVorneVersion = 100;  // 1.00
}

int VorneInit() { return 1; }

int VorneGetVersion() { return kVorneVersion; }

void VorneRelease() {}
