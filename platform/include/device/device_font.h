// The device's Japanese font: one fixed-pitch font at 12 pixels, measured and drawn in
// half-width cells.
//
//   std::string error;
//   if (!device::LoadDeviceFont(error)) { fprintf(stderr, "%s\n", error.c_str()); return 1; }
//   device::DeviceFont* font = device::SharedFont();
//   font->DrawRun(surface, 4, 2, u"漢字 ABC", -1, device::kBlack, device::kUnclipped);
//
// Text is laid out by cells, not by the font's own advances, so that the input box's column
// count holds exactly: a character with a double-byte code page 932 code ("漢", "か", "Ａ")
// takes two cells, one with a single-byte code ("A", "ｶ") one cell. A character without a
// code page 932 code takes the cells its glyph needs (one or two; the font's box for a
// character it lacks is full width). IPAGothic, the font looked for, draws every character
// inside its cells.
//
// Which font: the file set with SetFontPath, else the file the environment variable
// HANABOE_FONT names, else IPAGothic (Debian's fonts-ipafont-gothic) found through
// fontconfig. A font that cannot be opened, or has no Japanese characters, is an error that
// says what was looked for and how to install it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "device/surface.h"
#include "platform/win32_types.h"

namespace device {

// The font file to use ahead of HANABOE_FONT and fontconfig; "" goes back to those.
void SetFontPath(const std::string& path);

class DeviceFont {
 public:
  static constexpr int kPixelSize = 12;  // the em: a double-byte character's width

  // The font in the file at path (a TrueType or OpenType file); null with a message in error.
  static std::unique_ptr<DeviceFont> Open(const std::string& path, std::string& error);
  // The font the settings choose (see above); null with a message in error.
  static std::unique_ptr<DeviceFont> OpenConfigured(std::string& error);

  DeviceFont(const DeviceFont&) = delete;
  DeviceFont& operator=(const DeviceFont&) = delete;
  ~DeviceFont();

  const std::string& path() const { return path_; }
  // Height of a line in pixels: 12 for IPAGothic.
  int lineHeight() const { return lineHeight_; }
  // Width of a half-width cell in pixels: half the em, 6.
  int cellWidth() const { return kPixelSize / 2; }

  // Cells of the text's characters (length -1: up to the terminator): u"漢字 AB" takes 7.
  int TextCells(const WCHAR* text, int length) const;
  int TextWidth(const WCHAR* text, int length) const { return TextCells(text, length) * cellWidth(); }

  // Draws the text (length -1: up to the terminator) in one colour with the top of its line
  // at (x, y), the font's anti-aliased grey levels blended into the surface. Only pixels
  // inside clip change.
  void DrawRun(Surface& surface, int x, int y, const WCHAR* text, int length, Pixel color,
               const RECT& clip) const;
  // The text inside rect, as VorneDrawText draws it: rect is in the coordinates of a device
  // context whose origin lies at origin on the surface; the text starts at rect's top left
  // and nothing outside rect, or outside clip (surface coordinates), changes.
  void DrawInRect(Surface& surface, POINT origin, const WCHAR* text, int length,
                  const RECT& rect, Pixel color, const RECT& clip = kUnclipped) const;

 private:
  // A rendered glyph: "漢" is 12 x 11 coverage values placed 10 rows above the baseline.
  struct Glyph {
    int left = 0;     // from the pen position to the first column
    int top = 0;      // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    int advance = 0;  // the font's own advance, in pixels
    std::vector<uint8_t> coverage;  // width * rows grey levels, 0 to 255
  };
  // One character of a run.
  struct Character {
    char32_t codePoint;
    int units;  // UTF-16 units it spans: 2 for a surrogate pair
    int cells;
  };

  struct FreeTypeFace;

  DeviceFont(std::string path, std::unique_ptr<FreeTypeFace> face);
  // The character at text[0] of the units left (at least 1); called with mutex_ held.
  Character Next(const WCHAR* text, int left) const;
  int CellsOfGlyph(char32_t codePoint) const;  // 2 for a glyph wider than one and a half cells
  const Glyph& GlyphOf(char32_t codePoint) const;  // with mutex_ held

  std::string path_;
  std::unique_ptr<FreeTypeFace> face_;
  int lineHeight_ = kPixelSize;
  int baseline_ = kPixelSize;  // from the top of a line down to the baseline: 11 for IPAGothic
  // FreeType faces are not to be used from two threads at once; the cache fills as text is
  // drawn or measured.
  mutable std::mutex mutex_;
  mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

// The device's font, opened from the settings on first use; null when none can be opened
// (the message then goes to stderr once).
DeviceFont* SharedFont();
// Opens the font the settings choose and makes it the device's, unless it is the one already
// in use. False with a message in error when it cannot be opened; the device then refuses to
// start. Fonts replaced by a later call stay valid until the process ends.
bool LoadDeviceFont(std::string& error);

}  // namespace device
