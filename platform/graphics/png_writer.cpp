// PNG files through libpng's simplified interface, which reports failures as a message
// instead of jumping out of the caller.
#include "device/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace device {

namespace {

std::string SizeText(const Surface& surface) {
  return std::to_string(surface.width()) + " x " + std::to_string(surface.height());
}

// Writes bytes to path through a temporary file in the same folder, then renames it.
bool WriteFileWhole(const std::string& path, const std::vector<unsigned char>& bytes,
                    std::string& error) {
  const std::string temporary = path + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    error = "Cannot write the PNG file " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = "Cannot write the PNG file " + path + ": " +
            std::strerror(written ? errno : writeErrno);
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "Cannot write the PNG file " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool WritePng(const Surface& surface, const RECT& area, const std::string& path,
              std::string& error) {
  const RECT part = Intersect(area, surface.Bounds());
  if (IsEmpty(part)) {
    error = "Cannot write the PNG file " + path + ": the rectangle (" +
            std::to_string(area.left) + ", " + std::to_string(area.top) + ", " +
            std::to_string(area.right) + ", " + std::to_string(area.bottom) +
            ") holds no pixel of the " + SizeText(surface) + " surface";
    return false;
  }
  const int width = part.right - part.left;
  const int height = part.bottom - part.top;
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  unsigned char* out = rgb.data();
  for (int y = part.top; y < part.bottom; ++y) {
    const Pixel* row = surface.Row(y);
    for (int x = part.left; x < part.right; ++x) {
      *out++ = static_cast<unsigned char>(row[x] >> 16);
      *out++ = static_cast<unsigned char>(row[x] >> 8);
      *out++ = static_cast<unsigned char>(row[x]);
    }
  }

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // A first call measures the encoded size, the second encodes.
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) == 0) {
    error = "Cannot encode the PNG file " + path + ": " + image.message;
    return false;
  }
  std::vector<unsigned char> encoded(size);
  if (png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr) == 0) {
    error = "Cannot encode the PNG file " + path + ": " + image.message;
    return false;
  }
  encoded.resize(size);
  return WriteFileWhole(path, encoded, error);
}

bool WritePng(const Surface& surface, const std::string& path, std::string& error) {
  return WritePng(surface, surface.Bounds(), path, error);
}

}  // namespace device
