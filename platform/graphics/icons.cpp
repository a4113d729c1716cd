// Icons from the resource tables: LoadImageW and LoadIconW choose an image of an RT_GROUP_ICON,
// decode its RT_ICON bitmap (1, 2, 4 or 8 bits through a palette, or 24 or 32 bits, with the
// AND mask for transparency) into pixels, and hand out a handle that DestroyIcon frees.
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "device/resource_handles.h"
#include "platform/win32_resource.h"

namespace {

constexpr int kSystemIconSize = 32;  // SM_CXICON and SM_CYICON of the handheld
constexpr size_t kGroupHeaderSize = 6;
constexpr size_t kGroupEntrySize = 14;
constexpr size_t kBitmapInfoHeaderSize = 40;

struct IconRecord {
  LoadedIcon icon;
  bool shared;  // from LoadIconW or LR_SHARED: DestroyIcon leaves it
};

// One image that an RT_GROUP_ICON lists: 16 x 16 in 4 colours, stored as RT_ICON 3.
struct GroupImage {
  int width;
  int height;
  int bitCount;
  WORD iconId;
};

// Shared icons by their group resource (an entry of one bound table) and size.
using SharedKey = std::tuple<HRSRC, int, int>;

std::mutex& IconMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<const IconRecord*, std::unique_ptr<IconRecord>>& Icons() {
  static std::map<const IconRecord*, std::unique_ptr<IconRecord>> icons;
  return icons;
}

std::map<SharedKey, HICON>& SharedIcons() {
  static std::map<SharedKey, HICON> shared;
  return shared;
}

uint16_t ReadWord(const BYTE* bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t ReadDword(const BYTE* bytes, size_t at) {
  return ReadWord(bytes, at) | (static_cast<uint32_t>(ReadWord(bytes, at + 2)) << 16);
}

// The images an RT_GROUP_ICON lists; empty when its bytes are not such a directory.
std::vector<GroupImage> ReadGroup(const BYTE* bytes, DWORD size) {
  std::vector<GroupImage> images;
  if (bytes == nullptr || size < kGroupHeaderSize || ReadWord(bytes, 2) != 1) return images;
  const size_t count = ReadWord(bytes, 4);
  if (size < kGroupHeaderSize + count * kGroupEntrySize) return images;
  for (size_t i = 0; i < count; ++i) {
    const BYTE* entry = bytes + kGroupHeaderSize + i * kGroupEntrySize;
    int bitCount = ReadWord(entry, 6);
    if (bitCount == 0) {
      // Some icon tools leave the depth out of the directory; the colour count tells it.
      bitCount = entry[2] == 2 ? 1 : entry[2] == 4 ? 2 : entry[2] == 16 ? 4 : 8;
    }
    images.push_back(GroupImage{entry[0] == 0 ? 256 : entry[0], entry[1] == 0 ? 256 : entry[1],
                                bitCount, ReadWord(entry, 12)});
  }
  return images;
}

// The image nearest to width x height; among equally near ones, the one with most colours.
const GroupImage& BestImage(const std::vector<GroupImage>& images, int width, int height) {
  const GroupImage* best = &images.front();
  const auto distance = [&](const GroupImage& image) {
    return std::abs(image.width - width) + std::abs(image.height - height);
  };
  for (const GroupImage& image : images) {
    if (distance(image) < distance(*best) ||
        (distance(image) == distance(*best) && image.bitCount > best->bitCount)) {
      best = &image;
    }
  }
  return *best;
}

// Decodes an RT_ICON bitmap: a BITMAPINFOHEADER whose height counts the colour rows and the
// mask rows, a palette for up to 8 bits per pixel, the colour rows and the mask rows, both
// from the bottom up and padded to 4 bytes. False for anything else (a PNG image among them).
bool DecodeImage(const BYTE* bytes, DWORD size, LoadedIcon& icon) {
  if (bytes == nullptr || size < kBitmapInfoHeaderSize) return false;
  const uint32_t headerSize = ReadDword(bytes, 0);
  const auto width = static_cast<int32_t>(ReadDword(bytes, 4));
  const auto doubleHeight = static_cast<int32_t>(ReadDword(bytes, 8));
  const int bitCount = ReadWord(bytes, 14);
  const uint32_t compression = ReadDword(bytes, 16);
  const uint32_t colorsUsed = ReadDword(bytes, 32);
  if (headerSize < kBitmapInfoHeaderSize || headerSize > size || compression != 0) return false;
  if (width < 1 || width > 256 || doubleHeight < 2 || doubleHeight > 512 || doubleHeight % 2 != 0) {
    return false;
  }
  if (bitCount != 1 && bitCount != 2 && bitCount != 4 && bitCount != 8 && bitCount != 24 &&
      bitCount != 32) {
    return false;
  }
  const int height = doubleHeight / 2;
  const uint32_t paletteSize =
      bitCount > 8 ? 0 : colorsUsed != 0 ? colorsUsed : (1u << bitCount);
  if (paletteSize > 256) return false;
  const size_t palette = headerSize;
  const size_t colorRows = palette + 4 * size_t{paletteSize};
  const size_t colorStride = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
  const size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
  const size_t maskRows = colorRows + colorStride * height;
  if (maskRows + maskStride * height > size) return false;

  icon.width = width;
  icon.height = height;
  icon.bitCount = bitCount;
  icon.pixels.assign(static_cast<size_t>(width) * height, 0);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    const BYTE* row = bytes + colorRows + colorStride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      if (bitCount <= 8) {
        const size_t bit = static_cast<size_t>(x) * bitCount;
        const unsigned shift = 8 - bitCount - bit % 8;
        const unsigned index = (row[bit / 8] >> shift) & ((1u << bitCount) - 1);
        if (index < paletteSize) {
          const BYTE* quad = bytes + palette + 4 * index;  // blue, green, red, unused
          pixel = 0xFF000000u | (uint32_t{quad[2]} << 16) | (uint32_t{quad[1]} << 8) | quad[0];
        } else {
          pixel = 0xFF000000u;  // an index past the palette draws black
        }
      } else {
        const BYTE* value = row + static_cast<size_t>(x) * (bitCount / 8);
        pixel = (uint32_t{value[2]} << 16) | (uint32_t{value[1]} << 8) | value[0];
        if (bitCount == 32) {
          pixel |= uint32_t{value[3]} << 24;
          anyAlpha = anyAlpha || value[3] != 0;
        } else {
          pixel |= 0xFF000000u;
        }
      }
      icon.pixels[static_cast<size_t>(y) * width + x] = pixel;
    }
  }
  // A 32-bit image with an alpha channel says its own transparency; every other takes the mask.
  if (bitCount == 32 && anyAlpha) return true;
  for (int y = 0; y < height; ++y) {
    const BYTE* row = bytes + maskRows + maskStride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint32_t& pixel = icon.pixels[static_cast<size_t>(y) * width + x];
      const bool background = ((row[x / 8] >> (7 - x % 8)) & 1) != 0;
      pixel = background ? (pixel & 0x00FFFFFFu) : (pixel | 0xFF000000u);
    }
  }
  return true;
}

// Nearest-neighbour stretch to width x height.
LoadedIcon Stretched(const LoadedIcon& icon, int width, int height) {
  LoadedIcon out{width, height, icon.bitCount, {}};
  out.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t from = static_cast<size_t>(y * icon.height / height) * icon.width +
                          static_cast<size_t>(x * icon.width / width);
      out.pixels[static_cast<size_t>(y) * width + x] = icon.pixels[from];
    }
  }
  return out;
}

HICON Register(LoadedIcon icon, bool shared) {
  auto record = std::make_unique<IconRecord>(IconRecord{std::move(icon), shared});
  const IconRecord* key = record.get();
  std::lock_guard<std::mutex> lock(IconMutex());
  Icons()[key] = std::move(record);
  return reinterpret_cast<HICON>(const_cast<IconRecord*>(key));
}

}  // namespace

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags) {
  if (type != IMAGE_ICON || width < 0 || height < 0) return nullptr;
  HRSRC group = FindResourceW(instance, name, RT_GROUP_ICON);
  const std::vector<GroupImage> images =
      ReadGroup(static_cast<const BYTE*>(LoadResource(instance, group)),
                SizeofResource(instance, group));
  if (images.empty()) return nullptr;
  const bool defaultSize = (flags & LR_DEFAULTSIZE) != 0;
  if (width == 0) width = defaultSize ? kSystemIconSize : images.front().width;
  if (height == 0) height = defaultSize ? kSystemIconSize : images.front().height;

  const bool shared = (flags & LR_SHARED) != 0;
  const SharedKey key{group, width, height};
  if (shared) {
    std::lock_guard<std::mutex> lock(IconMutex());
    const auto found = SharedIcons().find(key);
    if (found != SharedIcons().end()) return found->second;
  }
  const GroupImage& chosen = BestImage(images, width, height);
  HRSRC image = FindResourceW(instance, MAKEINTRESOURCEW(chosen.iconId), RT_ICON);
  LoadedIcon icon;
  if (!DecodeImage(static_cast<const BYTE*>(LoadResource(instance, image)),
                   SizeofResource(instance, image), icon)) {
    return nullptr;
  }
  if (icon.width != width || icon.height != height) icon = Stretched(icon, width, height);
  HICON handle = Register(std::move(icon), shared);
  if (shared) {
    std::lock_guard<std::mutex> lock(IconMutex());
    SharedIcons()[key] = handle;
  }
  return handle;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  return static_cast<HICON>(
      LoadImageW(instance, name, IMAGE_ICON, kSystemIconSize, kSystemIconSize, LR_SHARED));
}

BOOL DestroyIcon(HICON icon) {
  std::lock_guard<std::mutex> lock(IconMutex());
  const auto found = Icons().find(reinterpret_cast<const IconRecord*>(icon));
  if (found == Icons().end()) return FALSE;
  if (!found->second->shared) Icons().erase(found);
  return TRUE;
}

const LoadedIcon* LoadedIconOf(HICON icon) {
  std::lock_guard<std::mutex> lock(IconMutex());
  const auto found = Icons().find(reinterpret_cast<const IconRecord*>(icon));
  return found == Icons().end() ? nullptr : &found->second->icon;
}
