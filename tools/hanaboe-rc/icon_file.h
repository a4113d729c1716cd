// .ico files: the directory of images and the images' bytes, and the RT_GROUP_ICON directory that
// an ICON statement makes of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rc_token.h"

namespace rc {

// One image of an .ico file: 16 x 16 in 16 colours is {16, 16, 16, 1, 4, <its bytes>}.
struct IconImage {
  uint8_t width = 0;       // 0 stands for 256
  uint8_t height = 0;
  uint8_t colorCount = 0;  // palette size, 0 for 256 colours or more
  uint16_t planes = 0;
  uint16_t bitCount = 0;   // bits per pixel as the directory says
  std::vector<uint8_t> data;  // a BITMAPINFOHEADER with palette, colour and mask bits; or a PNG
};

// Reads the .ico at path; statement is where the ICON statement names it. Throws CompileError
// when the file cannot be read or its directory does not describe images inside the file.
std::vector<IconImage> ReadIconFile(const std::string& path, const SourceLocation& statement);

// The RT_GROUP_ICON bytes for images that are stored as RT_ICON firstId, firstId + 1, ...
std::vector<uint8_t> EncodeIconGroup(const std::vector<IconImage>& images, uint16_t firstId);

}  // namespace rc
