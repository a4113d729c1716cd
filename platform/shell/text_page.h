// A page of plain text lines as the built-in applications paint them: the window erased to
// white, then black lines from the top, a small margin and leading between the lines.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/win32_gdi.h"
#include "platform/win32_window.h"

namespace device {

class TextPage {
 public:
  static constexpr int kMargin = 2;   // pixels between the window's edge and the text
  static constexpr int kLeading = 2;  // pixels between one line and the next, for legibility

  // BeginPaint, the erase and the line measure; the destructor ends the painting.
  explicit TextPage(HWND window);
  TextPage(const TextPage&) = delete;
  TextPage& operator=(const TextPage&) = delete;
  ~TextPage();

  // How many more lines fit below the ones drawn, the bottom margin kept free; at least
  // `minimum`.
  size_t LinesLeft(size_t minimum) const;
  // Draws text on the next line (an empty line draws nothing) and moves below it. A line
  // outside the part being painted is passed over; the font draws inside its cells, so what
  // shows is the same.
  void DrawLine(std::u16string_view text);

  // Without painting, for what is to be invalidated: how many lines a fresh page of the window
  // holds (LinesLeft(1)), and the band of its line'th line from x to the right edge.
  static size_t LinesFitting(HWND window);
  static RECT LineBand(HWND window, size_t line, int x);

  HDC dc() const { return dc_; }
  int top() const { return y_; }        // where the next line goes
  int cellHeight() const { return cellHeight_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
  RECT client_{};
  int cellHeight_ = 0;
  int lineHeight_ = 1;
  int y_ = kMargin;
};

}  // namespace device
