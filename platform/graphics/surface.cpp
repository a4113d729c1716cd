// Pixel surfaces: rectangles, frames, copies between surfaces, icons and blended ink, each
// limited to the surface and a clip rectangle.
#include "device/surface.h"

#include <algorithm>
#include <cstring>

namespace device {

namespace {

// One colour channel of color mixed over background by alpha (0 to 255).
Pixel MixChannel(Pixel color, Pixel background, int alpha, int shift) {
  const int over = static_cast<int>((color >> shift) & 0xFF);
  const int under = static_cast<int>((background >> shift) & 0xFF);
  // Rounded (over * alpha + under * (255 - alpha)) / 255.
  const int mixed = (over * alpha + under * (255 - alpha) + 127) / 255;
  return static_cast<Pixel>(mixed) << shift;
}

Pixel Mix(Pixel color, Pixel background, int alpha) {
  return MixChannel(color, background, alpha, 16) | MixChannel(color, background, alpha, 8) |
         MixChannel(color, background, alpha, 0);
}

}  // namespace

RECT Intersect(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT Offset(const RECT& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

Surface::Surface(int width, int height, Pixel fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

Pixel Surface::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBlack;
  return Row(y)[x];
}

void Surface::Fill(const RECT& rect, Pixel color, const RECT& clip) {
  const RECT area = Intersect(Intersect(rect, clip), Bounds());
  if (IsEmpty(area)) return;
  for (int y = area.top; y < area.bottom; ++y) {
    std::fill(MutableRow(y) + area.left, MutableRow(y) + area.right, color);
  }
}

void Surface::Frame(const RECT& rect, Pixel color, const RECT& clip) {
  if (IsEmpty(rect)) return;
  Fill({rect.left, rect.top, rect.right, rect.top + 1}, color, clip);
  Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, color, clip);
  Fill({rect.left, rect.top, rect.left + 1, rect.bottom}, color, clip);
  Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, color, clip);
}

void Surface::Blit(const Surface& source, const RECT& sourceRect, int x, int y,
                   const RECT& clip) {
  // Where the source rectangle lands, narrowed to what exists on both sides and the clip.
  const RECT from = Intersect(sourceRect, source.Bounds());
  const int dx = x - sourceRect.left;
  const int dy = y - sourceRect.top;
  const RECT to = Intersect(Intersect(Offset(from, dx, dy), clip), Bounds());
  if (IsEmpty(to)) return;
  const size_t count = static_cast<size_t>(to.right - to.left);
  // Within one surface, rows are copied in the order that reads each before it is written.
  const bool upward = &source == this && dy > 0;
  for (int i = 0; i < to.bottom - to.top; ++i) {
    const int row = upward ? to.bottom - 1 - i : to.top + i;
    std::memmove(MutableRow(row) + to.left, source.Row(row - dy) + (to.left - dx),
                 count * sizeof(Pixel));
  }
}

void Surface::DrawIcon(const IconImage& icon, int x, int y, int width, int height,
                       const RECT& clip) {
  if (icon.pixels == nullptr || icon.width <= 0 || icon.height <= 0) return;
  if (width <= 0) width = icon.width;
  if (height <= 0) height = icon.height;
  const RECT area = Intersect(Intersect({x, y, x + width, y + height}, clip), Bounds());
  if (IsEmpty(area)) return;
  for (int row = area.top; row < area.bottom; ++row) {
    const int iconRow = static_cast<int>(static_cast<int64_t>(row - y) * icon.height / height);
    const uint32_t* line = icon.pixels + static_cast<size_t>(iconRow) * icon.width;
    for (int column = area.left; column < area.right; ++column) {
      const uint32_t pixel =
          line[static_cast<int64_t>(column - x) * icon.width / width];
      const int alpha = static_cast<int>(pixel >> 24);
      if (alpha == 0) continue;
      Pixel& target = MutableRow(row)[column];
      target = Mix(pixel & 0xFFFFFF, target, alpha);
    }
  }
}

void Surface::Blend(int x, int y, Pixel color, int coverage, const RECT& clip) {
  if (coverage <= 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return;
  Pixel& target = MutableRow(y)[x];
  target = Mix(color, target, std::min(coverage, 255));
}

}  // namespace device
