// Dialog units in pixels. The dialog font is the device font, whose average character is one
// 6-pixel cell and whose line is 12 pixels high; a horizontal dialog unit is a quarter of the
// cell and a vertical one an eighth of the line, so 4 x 8 dialog units are 6 x 12 pixels.
// Template 110's 187 x 85 units are a client area of 281 x 128 pixels.
#pragma once

namespace device {

inline constexpr int kDialogBaseUnitX = 6;   // pixels per 4 horizontal dialog units
inline constexpr int kDialogBaseUnitY = 12;  // pixels per 8 vertical dialog units

// units * numerator / denominator, rounded half away from zero (as MulDiv rounds).
inline int ScaleRounded(int units, int numerator, int denominator) {
  long long scaled = static_cast<long long>(units) * numerator;
  long long half = denominator / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / denominator
                                      : -((-scaled + half) / denominator));
}

inline int DialogUnitsToPixelsX(int units) { return ScaleRounded(units, kDialogBaseUnitX, 4); }
inline int DialogUnitsToPixelsY(int units) { return ScaleRounded(units, kDialogBaseUnitY, 8); }

}  // namespace device
