// Painting: update regions and WM_PAINT, erasing with the class brush, clipping to the update
// rectangle and to the parents, and repainting what a child leaves behind.
#include <vector>

#include "device_test_support.h"
#include "paint_testing.h"
#include "device/screen.h"

namespace {

using device::kPosted;
using device::kSent;
using device::kWhite;
using device_testing::DeviceTest;
using device_testing::Handler;
using device_testing::Received;
using device_testing::TestApp;
using paint_testing::CreateBrushedWindow;
using paint_testing::Mismatch;
using paint_testing::RegisterBrushedClass;

constexpr device::Pixel kGrey = 0x808080;
constexpr device::Pixel kLightGrey = 0xC0C0C0;

using PaintingTest = DeviceTest;

struct PaintSeen {
  RECT rcPaint;
  BOOL fErase;
};

TEST_F(PaintingTest, PaintCoversTheUpdateRectangleOnly) {
  // Each paint fills the whole client area with the next brush: only the update rectangle
  // takes it.
  std::vector<PaintSeen> paints;
  const HBRUSH brushes[] = {static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
                            static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)),
                            static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH))};
  Handler* painter = Handle([&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    paints.push_back({paint.rcPaint, paint.fErase});
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, brushes[(paints.size() - 1) % 3]);
    EndPaint(window, &paint);
    return LRESULT{0};
  });
  HWND window = nullptr;
  TestApp& app = StartApp("painter", [&](TestApp& self) {
    RegisterBrushedClass(self.instance, u"White", static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    window = CreateBrushedWindow(self.instance, u"White", u"w", WS_VISIBLE, {10, 10, 110, 60},
                                 nullptr, painter);
  });
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0].rcPaint, (RECT{0, 0, 100, 50}));

  // Two rectangles make one paint of their bounds; erased, since one of them asked for it.
  RunOn(app, [&] {
    RECT first{10, 10, 20, 20};
    RECT second{30, 5, 40, 15};
    InvalidateRect(window, &first, FALSE);
    InvalidateRect(window, &second, TRUE);
  });
  ASSERT_EQ(paints.size(), 2u);
  EXPECT_EQ(paints[1].rcPaint, (RECT{10, 5, 40, 20}));
  EXPECT_FALSE(paints[1].fErase);  // the class brush erased it
  device::Surface shot = device::CaptureWindow(window);
  EXPECT_EQ(Mismatch(shot, {10, 5, 40, 20}, kGrey), "");
  EXPECT_EQ(Mismatch(shot, {0, 0, 100, 5}, device::kBlack), "");
  EXPECT_EQ(Mismatch(shot, {40, 0, 100, 50}, device::kBlack), "");

  // UpdateWindow paints before it returns, and only a window that needs it.
  RunOn(app, [&] {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(paints.size(), 3u);
    UpdateWindow(window);
    EXPECT_EQ(paints.size(), 3u);
  });
  EXPECT_EQ(paints.size(), 3u);
  EXPECT_EQ(Mismatch(device::CaptureWindow(window), {0, 0, 100, 50}, kLightGrey), "");
  // A window that is gone or a bad rectangle paints nothing and breaks nothing.
  RunOn(app, [&] {
    RECT outside{200, 200, 300, 300};
    EXPECT_TRUE(InvalidateRect(window, &outside, TRUE));
    EXPECT_FALSE(InvalidateRect(reinterpret_cast<HWND>(0x1234), nullptr, TRUE));
  });
  EXPECT_EQ(paints.size(), 3u);
}

TEST_F(PaintingTest, EraseFillsWithTheClassBrushAndOnlyWhenAsked) {
  std::vector<UINT> heard;
  std::vector<PaintSeen> paints;
  bool answerErase = true;
  Handler* recorder = Handle([&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND || message == WM_PAINT) heard.push_back(message);
    if (message == WM_ERASEBKGND && !answerErase) return LRESULT{0};
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    paints.push_back({paint.rcPaint, paint.fErase});
    EndPaint(window, &paint);
    return LRESULT{0};
  });
  HWND grey = nullptr;
  HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
  TestApp& app = StartApp("eraser", [&](TestApp& self) {
    RegisterBrushedClass(self.instance, u"Grey", static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    RegisterBrushedClass(self.instance, u"Green", green);
    grey = CreateBrushedWindow(self.instance, u"Grey", u"grey", WS_VISIBLE | WS_BORDER,
                               {0, 0, 60, 40}, nullptr, recorder);
    // DefWindowProcW's painting erases too.
    CreateBrushedWindow(self.instance, u"Green", u"green", WS_VISIBLE, {100, 0, 140, 40});
  });
  device::Surface screen = device::CaptureScreen();
  EXPECT_EQ(Mismatch(screen, {1, 1, 59, 39}, kGrey), "");
  EXPECT_EQ(Mismatch(screen, {100, 0, 140, 40}, 0x00A000), "");
  EXPECT_EQ(heard, (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));

  // Without erase, no WM_ERASEBKGND; a window that does not erase is told by fErase.
  heard.clear();
  RunOn(app, [&] { InvalidateRect(grey, nullptr, FALSE); });
  EXPECT_EQ(heard, (std::vector<UINT>{WM_PAINT}));
  answerErase = false;
  RunOn(app, [&] { InvalidateRect(grey, nullptr, TRUE); });
  ASSERT_EQ(paints.size(), 3u);
  EXPECT_FALSE(paints[1].fErase);
  EXPECT_TRUE(paints[2].fErase);
  EXPECT_TRUE(DeleteObject(green));
}

TEST_F(PaintingTest, ChildDrawsOnlyInsideItsParentAndIsRepaintedOver) {
  HWND child = nullptr;
  TestApp& app = StartApp("nested", [&](TestApp& self) {
    RegisterBrushedClass(self.instance, u"White", static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RegisterBrushedClass(self.instance, u"Grey", static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    // Parent client area on the screen: (21, 21) to (119, 79).
    HWND parent = CreateBrushedWindow(self.instance, u"White", u"parent", WS_VISIBLE | WS_BORDER,
                                      {20, 20, 120, 80});
    // Reaches past the parent's right and bottom edges.
    child = CreateBrushedWindow(self.instance, u"Grey", u"child",
                                WS_CHILD | WS_VISIBLE | WS_BORDER, {50, 30, 150, 130}, parent);
  });
  device::Surface screen = device::CaptureScreen();
  EXPECT_EQ(Mismatch(screen, {71, 51, 72, 79}, device::kBlack), "");   // the child's left border
  EXPECT_EQ(Mismatch(screen, {72, 52, 119, 79}, kGrey), "");           // its client area, cut
  EXPECT_EQ(Mismatch(screen, {119, 20, 120, 80}, device::kBlack), ""); // the parent's border
  EXPECT_EQ(Mismatch(screen, {20, 79, 120, 80}, device::kBlack), "");
  EXPECT_EQ(Mismatch(screen, {120, 20, 200, 140}, device::kDesktop), "");
  EXPECT_EQ(Mismatch(screen, {20, 80, 200, 140}, device::kDesktop), "");
  // A window capture of the child shows only what is seen of it; the rest stays white.
  device::Surface childShot = device::CaptureWindow(child);
  EXPECT_EQ(childShot.width(), 100);
  EXPECT_EQ(Mismatch(childShot, {1, 1, 48, 28}, kGrey), "");
  EXPECT_EQ(Mismatch(childShot, {48, 0, 100, 100}, kWhite), "");

  // Hidden, the child leaves its parent's class brush behind; moved, it paints where it goes.
  RunOn(app, [&] { ShowWindow(child, SW_HIDE); });
  EXPECT_EQ(Mismatch(device::CaptureScreen(), {21, 21, 119, 79}, kWhite), "");
  RunOn(app, [&] {
    ShowWindow(child, SW_SHOW);
    MoveWindow(child, 0, 0, 20, 20, TRUE);
  });
  screen = device::CaptureScreen();
  EXPECT_EQ(Mismatch(screen, {22, 22, 40, 40}, kGrey), "");
  EXPECT_EQ(Mismatch(screen, {41, 21, 119, 79}, kWhite), "");
  // Destroyed, likewise.
  RunOn(app, [&] { DestroyWindow(child); });
  EXPECT_EQ(Mismatch(device::CaptureScreen(), {21, 21, 119, 79}, kWhite), "");
}

TEST_F(PaintingTest, InvalidatingAParentRepaintsTheChildrenItCovers) {
  HWND parent = nullptr;
  HWND covered = nullptr;
  HWND apart = nullptr;
  TestApp& app = StartApp("family", [&](TestApp& self) {
    RegisterBrushedClass(self.instance, u"White", static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RegisterBrushedClass(self.instance, u"Grey", static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    parent = CreateBrushedWindow(self.instance, u"White", u"parent", WS_VISIBLE, {0, 0, 200, 100});
    covered = CreateBrushedWindow(self.instance, u"Grey", u"covered", WS_CHILD | WS_VISIBLE,
                                  {10, 10, 50, 50}, parent);
    apart = CreateBrushedWindow(self.instance, u"Grey", u"apart", WS_CHILD | WS_VISIBLE,
                                {150, 10, 190, 50}, parent);
  });
  device::MessageSpy spy;
  for (HWND window : {parent, covered, apart}) spy.Watch(window);
  RunOn(app, [&] {
    RECT left{0, 0, 100, 100};
    InvalidateRect(parent, &left, TRUE);
  });
  // The parent paints first, then the child it painted over; the other child is untouched.
  EXPECT_TRUE(Received(spy, {{WM_PAINT, kPosted, 0, 0, parent},
                             {WM_ERASEBKGND, kSent, 0, 0, parent},
                             {WM_PAINT, kPosted, 0, 0, covered},
                             {WM_ERASEBKGND, kSent, 0, 0, covered}}));
  EXPECT_EQ(Mismatch(device::CaptureScreen(), {10, 10, 50, 50}, kGrey), "");
}

}  // namespace
