#include "shell/text_page.h"

#include <algorithm>

namespace device {

TextPage::TextPage(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {
  GetClientRect(window, &client_);
  FillRect(dc_, &client_, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SIZE cell{};
  GetTextExtentPoint32W(dc_, u"M", 1, &cell);
  cellHeight_ = cell.cy;
  lineHeight_ = std::max<int>(1, cell.cy) + kLeading;
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(0, 0, 0));
}

TextPage::~TextPage() { EndPaint(window_, &paint_); }

size_t TextPage::LinesLeft(size_t minimum) const {
  const int fitting = (client_.bottom - y_ - kMargin) / lineHeight_;
  return std::max(minimum, static_cast<size_t>(std::max(0, fitting)));
}

void TextPage::DrawLine(std::u16string_view text) {
  if (!text.empty()) {
    RECT line{kMargin, y_, client_.right - kMargin, y_ + lineHeight_};
    DrawTextW(dc_, text.data(), static_cast<int>(text.size()), &line,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  y_ += lineHeight_;
}

}  // namespace device
