#include "shell/text_page.h"

#include <algorithm>

namespace device {

namespace {

int CellHeight(HDC dc) {
  SIZE cell{};
  GetTextExtentPoint32W(dc, u"M", 1, &cell);
  return cell.cy;
}

int LineHeightOf(int cellHeight) { return std::max<int>(1, cellHeight) + TextPage::kLeading; }

// The line height of the window's pages, measured as they measure it.
int LineHeightIn(HWND window) {
  HDC dc = GetDC(window);
  const int height = LineHeightOf(CellHeight(dc));
  ReleaseDC(window, dc);
  return height;
}

}  // namespace

TextPage::TextPage(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {
  GetClientRect(window, &client_);
  FillRect(dc_, &client_, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  cellHeight_ = CellHeight(dc_);
  lineHeight_ = LineHeightOf(cellHeight_);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(0, 0, 0));
}

TextPage::~TextPage() { EndPaint(window_, &paint_); }

size_t TextPage::LinesLeft(size_t minimum) const {
  const int fitting = (client_.bottom - y_ - kMargin) / lineHeight_;
  return std::max(minimum, static_cast<size_t>(std::max(0, fitting)));
}

void TextPage::DrawLine(std::u16string_view text) {
  const bool painted = y_ < paint_.rcPaint.bottom && y_ + lineHeight_ > paint_.rcPaint.top;
  if (!text.empty() && painted) {
    RECT line{kMargin, y_, client_.right - kMargin, y_ + lineHeight_};
    DrawTextW(dc_, text.data(), static_cast<int>(text.size()), &line,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  y_ += lineHeight_;
}

size_t TextPage::LinesFitting(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  const int fitting = (client.bottom - 2 * kMargin) / LineHeightIn(window);
  return std::max<size_t>(1, static_cast<size_t>(std::max(0, fitting)));
}

RECT TextPage::LineBand(HWND window, size_t line, int x) {
  RECT client{};
  GetClientRect(window, &client);
  const int height = LineHeightIn(window);
  const int top = kMargin + static_cast<int>(line) * height;
  return RECT{x, top, client.right, top + height};
}

}  // namespace device
