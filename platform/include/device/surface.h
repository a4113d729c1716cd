// A pixel surface: what a top-level window, the screen and a screenshot are drawn into.
//
//   device::Surface frame(200, 60);                     // white
//   frame.Fill({0, 0, 200, 18}, device::PixelOf(RGB(0, 0, 128)));  // a caption bar
//   frame.Frame({0, 0, 200, 60}, device::kBlack);       // a one-pixel border
//   screen.Blit(frame, {0, 0, 200, 60}, 10, 20, visible);  // composited, clipped
//
// Coordinates are the surface's pixels, (0, 0) at the top left; a rectangle holds left and
// top but not right and bottom, as in Win32. Every drawing call changes only pixels inside
// both the surface and its clip rectangle, so a caller can hand out any rectangles it likes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32_types.h"

namespace device {

// One pixel, 0x00RRGGBB (the top byte stays 0): RGB(255, 128, 0) is 0x00FF8000.
using Pixel = uint32_t;

inline constexpr Pixel kBlack = 0x000000;
inline constexpr Pixel kWhite = 0xFFFFFF;

// The pixel of a COLORREF (0x00BBGGRR).
constexpr Pixel PixelOf(COLORREF color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

// A rectangle that holds every pixel of any surface: the clip of an unclipped call.
inline constexpr RECT kUnclipped = {-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

// The overlap of two rectangles; empty (right <= left or bottom <= top) when they do not meet.
RECT Intersect(const RECT& a, const RECT& b);
bool IsEmpty(const RECT& rect);
RECT Offset(const RECT& rect, int dx, int dy);

// An icon image to draw: a tray 16 x 16 icon is {16, 16, <256 pixels>}. Palette and 1-bit
// mask images arrive decoded (LoadedIcon holds them so): alpha 0xFF where the image is
// drawn, 0 where the AND mask lets the background show, and anything between for an image
// with an alpha channel, which is blended.
struct IconImage {
  int width = 0;
  int height = 0;
  const uint32_t* pixels = nullptr;  // width * height, rows from the top, 0xAARRGGBB
};

class Surface {
 public:
  // A width x height surface (negative sizes count as 0) filled with one colour.
  Surface(int width, int height, Pixel fill = kWhite);

  int width() const { return width_; }
  int height() const { return height_; }
  RECT Bounds() const { return {0, 0, width_, height_}; }
  // The pixel at (x, y); kBlack outside the surface.
  Pixel At(int x, int y) const;
  // One row of width() pixels; y must lie inside the surface.
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

  void Fill(const RECT& rect, Pixel color, const RECT& clip = kUnclipped);
  // A one-pixel border just inside rect.
  void Frame(const RECT& rect, Pixel color, const RECT& clip = kUnclipped);
  // Copies sourceRect of source to (x, y): its top left lands there. Source and this may be
  // the same surface, overlapping or not.
  void Blit(const Surface& source, const RECT& sourceRect, int x, int y,
            const RECT& clip = kUnclipped);
  // The icon with its top left at (x, y), scaled (nearest pixel) to width x height; 0 for
  // either size keeps the icon's own.
  void DrawIcon(const IconImage& icon, int x, int y, int width = 0, int height = 0,
                const RECT& clip = kUnclipped);
  // Mixes color into the pixel at (x, y) by coverage (0: unchanged, 255: color), where the
  // pixel lies inside clip: the ink of anti-aliased text.
  void Blend(int x, int y, Pixel color, int coverage, const RECT& clip = kUnclipped);

 private:
  Pixel* MutableRow(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }

  int width_;
  int height_;
  std::vector<Pixel> pixels_;  // width_ * height_, rows from the top
};

}  // namespace device
