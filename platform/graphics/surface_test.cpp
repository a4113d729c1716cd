#include "device/surface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "png_testing.h"
#include "device/png_writer.h"
#include "test_files.h"

namespace {

using device::Pixel;
using device::Surface;

constexpr Pixel kRed = 0xFF0000;
constexpr Pixel kGrey = 0x808080;

bool Inside(const RECT& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// "" when every pixel of the surface is what expected says; else the first one that is not.
std::string Mismatch(const Surface& surface, const std::function<Pixel(int, int)>& expected) {
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      if (surface.At(x, y) != expected(x, y)) {
        char text[96];
        std::snprintf(text, sizeof text, "(%d, %d) is %06X, not %06X", x, y, surface.At(x, y),
                      expected(x, y));
        return text;
      }
    }
  }
  return "";
}

// A surface whose every pixel differs: each source pixel's position can be read off it.
Surface Numbered(int width, int height) {
  Surface surface(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) surface.Fill({x, y, x + 1, y + 1}, Pixel(y << 8 | x));
  }
  return surface;
}

TEST(SurfaceTest, FillsAndFramesOnlyWithinTheSurfaceAndTheClip) {
  struct Case {
    const char* what;
    RECT rect;
    RECT clip;
  };
  const Case cases[] = {
      {"inside", {2, 3, 9, 7}, device::kUnclipped},
      {"over every edge", {-5, -5, 40, 40}, device::kUnclipped},
      {"clipped", {2, 3, 9, 7}, {4, 0, 7, 5}},
      {"clip outside", {2, 3, 9, 7}, {20, 20, 30, 30}},
      {"empty", {5, 5, 5, 9}, device::kUnclipped},
      {"inverted", {9, 7, 2, 3}, device::kUnclipped},
  };
  for (const Case& c : cases) {
    Surface filled(12, 10, kGrey);
    filled.Fill(c.rect, kRed, c.clip);
    EXPECT_EQ(Mismatch(filled,
                       [&](int x, int y) {
                         return Inside(c.rect, x, y) && Inside(c.clip, x, y) ? kRed : kGrey;
                       }),
              "")
        << "fill " << c.what;

    Surface framed(12, 10, kGrey);
    framed.Frame(c.rect, kRed, c.clip);
    const RECT inner = {c.rect.left + 1, c.rect.top + 1, c.rect.right - 1, c.rect.bottom - 1};
    EXPECT_EQ(Mismatch(framed,
                       [&](int x, int y) {
                         const bool border = Inside(c.rect, x, y) && !Inside(inner, x, y);
                         return border && Inside(c.clip, x, y) ? kRed : kGrey;
                       }),
              "")
        << "frame " << c.what;
  }
}

TEST(SurfaceTest, BlitsARegionClippedOnBothSides) {
  const Surface source = Numbered(10, 8);
  struct Case {
    const char* what;
    RECT from;
    int x;
    int y;
    RECT clip;
  };
  const Case cases[] = {
      {"whole", {0, 0, 10, 8}, 3, 2, device::kUnclipped},
      {"part, clipped", {2, 1, 8, 6}, 1, 1, {2, 0, 5, 4}},
      {"source rectangle beyond the source", {-2, -2, 12, 4}, 0, 0, device::kUnclipped},
      {"off the target's left top", {0, 0, 10, 8}, -4, -3, device::kUnclipped},
  };
  for (const Case& c : cases) {
    Surface target(12, 9, kGrey);
    target.Blit(source, c.from, c.x, c.y, c.clip);
    const int dx = c.x - c.from.left;
    const int dy = c.y - c.from.top;
    EXPECT_EQ(Mismatch(target,
                       [&](int x, int y) {
                         const int sx = x - dx;
                         const int sy = y - dy;
                         const bool copied = Inside(c.from, sx, sy) &&
                                             Inside(source.Bounds(), sx, sy) &&
                                             Inside(c.clip, x, y);
                         return copied ? source.At(sx, sy) : kGrey;
                       }),
              "")
        << c.what;
  }
}

TEST(SurfaceTest, BlitsWithinOneSurfaceAsIfFromACopy) {
  // Scrolling moves a region over itself, in every direction.
  const int moves[][2] = {{0, 3}, {0, -3}, {2, 0}, {-2, 0}, {3, 2}, {-3, -2}, {2, -1}};
  for (const auto& move : moves) {
    Surface surface = Numbered(10, 8);
    const Surface before = surface;
    const RECT from = {1, 1, 9, 7};
    surface.Blit(surface, from, from.left + move[0], from.top + move[1]);
    EXPECT_EQ(Mismatch(surface,
                       [&](int x, int y) {
                         const int sx = x - move[0];
                         const int sy = y - move[1];
                         return Inside(from, sx, sy) ? before.At(sx, sy) : before.At(x, y);
                       }),
              "")
        << move[0] << ", " << move[1];
  }
}

TEST(SurfaceTest, DrawsAnIconThroughItsMaskAndAlpha) {
  // A 2 x 2 icon: opaque red, masked out, half-transparent black, opaque white.
  const uint32_t pixels[] = {0xFFFF0000, 0x0012345, 0x80000000, 0xFFFFFFFF};
  const device::IconImage icon = {2, 2, pixels};

  Surface surface(6, 6, kGrey);
  surface.DrawIcon(icon, 1, 1);
  const Pixel half = 0x404040;  // black at 128/255 over 0x80
  EXPECT_EQ(Mismatch(surface,
                     [&](int x, int y) {
                       if (x == 1 && y == 1) return kRed;
                       if (x == 1 && y == 2) return half;
                       if (x == 2 && y == 2) return device::kWhite;
                       return kGrey;
                     }),
            "");

  // Scaled to 4 x 4 each icon pixel covers 2 x 2; the clip cuts the right column off.
  Surface scaled(6, 6, kGrey);
  scaled.DrawIcon(icon, 1, 1, 4, 4, {0, 0, 4, 6});
  EXPECT_EQ(Mismatch(scaled,
                     [&](int x, int y) {
                       if (x < 1 || x >= 4 || y < 1 || y >= 5) return kGrey;
                       const int ix = (x - 1) / 2;
                       const int iy = (y - 1) / 2;
                       if (ix == 0 && iy == 0) return kRed;
                       if (ix == 0 && iy == 1) return half;
                       if (ix == 1 && iy == 1) return device::kWhite;
                       return kGrey;
                     }),
            "");
}

TEST(PngWriterTest, WritesTheRectangleThatLiesOnTheSurface) {
  const Surface surface = Numbered(20, 10);
  testing_files::TempDir dir;
  struct Case {
    RECT area;
    RECT written;  // the part of the surface the file holds
  };
  const Case cases[] = {
      {{0, 0, 20, 10}, {0, 0, 20, 10}},
      {{3, 2, 9, 7}, {3, 2, 9, 7}},
      {{15, -4, 40, 3}, {15, 0, 20, 3}},
  };
  for (const Case& c : cases) {
    const std::string path = dir.File("shot.png");
    std::string error;
    ASSERT_TRUE(device::WritePng(surface, c.area, path, error)) << error;
    Surface read(0, 0);
    ASSERT_TRUE(device::ReadPng(path, read));
    ASSERT_EQ(read.width(), c.written.right - c.written.left);
    ASSERT_EQ(read.height(), c.written.bottom - c.written.top);
    EXPECT_EQ(Mismatch(read,
                       [&](int x, int y) {
                         return surface.At(x + c.written.left, y + c.written.top);
                       }),
              "");
  }
}

TEST(PngWriterTest, FailsWithAReasonAndKeepsTheEarlierFile) {
  const Surface surface(8, 4, kRed);
  testing_files::TempDir dir;
  const std::string path = dir.File("shot.png");
  testing_files::WriteBytes(path, "earlier");
  struct Case {
    std::string path;
    RECT area;
    std::vector<std::string> saying;
  };
  const Case cases[] = {
      {path, {8, 0, 12, 4}, {path, "holds no pixel of the 8 x 4 surface"}},
      {path, {2, 2, 2, 4}, {path, "holds no pixel"}},
      {dir.File("missing/shot.png"), surface.Bounds(), {"missing/shot.png", "No such file"}},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(device::WritePng(surface, c.area, c.path, error));
    for (const std::string& words : c.saying) {
      EXPECT_NE(error.find(words), std::string::npos) << error << " lacks " << words;
    }
  }
  EXPECT_EQ(testing_files::ReadBytes(path), "earlier");
  // Over a folder of that name the rename fails; the folder and no partial file remain.
  const std::string folder = dir.File("folder.png");
  std::filesystem::create_directory(folder);
  std::string error;
  EXPECT_FALSE(device::WritePng(surface, folder, error));
  EXPECT_NE(error.find("folder.png"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_FALSE(std::filesystem::exists(folder + ".part"));
}

}  // namespace
