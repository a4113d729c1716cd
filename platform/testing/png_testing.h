// Tests read screenshots back with libpng itself, as any image viewer would.
#pragma once

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/surface.h"

namespace device {

// The PNG file at path as a surface; false when libpng cannot read it.
inline bool ReadPng(const std::string& path, Surface& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return false;
  out = Surface(static_cast<int>(image.width), static_cast<int>(image.height));
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      const unsigned char* p = &rgb[(static_cast<size_t>(y) * out.width() + x) * 3];
      out.Fill({x, y, x + 1, y + 1}, (Pixel{p[0]} << 16) | (Pixel{p[1]} << 8) | p[2]);
    }
  }
  return true;
}

}  // namespace device
