// PNG screenshots: a surface, or a rectangle of it, written as an 8-bit RGB PNG file.
//
//   std::string error;
//   if (!device::WritePng(screen, "/tmp/screen.png", error)) fprintf(stderr, "%s\n", error.c_str());
//
// The file is written whole under a temporary name and then renamed, so a failed write
// leaves any earlier file of that name as it was.
#pragma once

#include <string>

#include "device/surface.h"

namespace device {

// False with a message naming the file and the cause (a missing folder, a full disk, a
// rectangle that holds no pixel of the surface) in error.
bool WritePng(const Surface& surface, const RECT& area, const std::string& path,
              std::string& error);
bool WritePng(const Surface& surface, const std::string& path, std::string& error);

}  // namespace device
