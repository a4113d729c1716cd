// The kanji text library's life cycle. The library is ready once its font is: without a
// Japanese font nothing could be drawn, so VorneInit says why on stderr and answers 0.
#include <cstdio>
#include <string>

#include "platform/vorne.h"
#include "device/device_font.h"

namespace {
constexpr int kVorneVersion = 100;  // 1.00
}

int VorneInit() {
  std::string error;
  if (!device::LoadDeviceFont(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 0;
  }
  return 1;
}

int VorneGetVersion() { return kVorneVersion; }

void VorneRelease() {}
