/*
 * Resolves a script's window selector to a live window, and words selectors and windows for
 * output. The search tests each visible window with the same match that callers can use alone, and
 * matching and describing both read class and title through the same two functions. Names stay in
 * UTF-16 for comparison and become UTF-8 only when described.
 */
#include "tools/hanaboe-device/window_finder.h"

#include "platform/win32_window.h"
#include "device/device_view.h"
#include "encoding/utf8.h"

namespace frontend {
namespace {

constexpr int kNameCapacity = 256;

// Folds ASCII letters only; any other letter has to match exactly.
char16_t FoldCase(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool SameIgnoringCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

}  // namespace

std::u16string ClassOf(HWND window) {
  // Zeroed first, so the name reads as empty if the call writes nothing.
  WCHAR name[kNameCapacity] = {};
  GetClassNameW(window, name, kNameCapacity);
  return name;
}

std::u16string TitleOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return u"";
  // The extra unit holds the terminator that GetWindowTextW writes; the resize below drops it
  // again.
  std::u16string title(static_cast<size_t>(length) + 1, u'\0');
  const int copied = GetWindowTextW(window, title.data(), length + 1);
  title.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return title;
}

bool Matches(const WindowSelector& selector, HWND window) {
  return selector.by == WindowSelector::By::kClass
             ? SameIgnoringCase(ClassOf(window), selector.name)
             : TitleOf(window) == selector.name;
}

HWND FindVisibleWindow(const WindowSelector& selector) {
  const std::vector<HWND> windows = device::LiveWindows();
  // Walked from the back, so the newest match wins only while the list runs from oldest to newest.
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
    if (IsWindowVisible(*window) && Matches(selector, *window)) return *window;
  }
  return nullptr;
}

bool IsWithin(HWND window, HWND ancestor) {
  // The window itself is tested first, so a window is within itself; a null window or a null
  // ancestor gives false.
  for (HWND at = window; at != nullptr; at = GetParent(at)) {
    if (at == ancestor) return true;
    // GetParent also answers a top-level window's owner; an owned window is not inside it.
    if ((GetWindowLongW(at, GWL_STYLE) & WS_CHILD) == 0) return false;
  }
  return false;
}

std::string Describe(const WindowSelector& selector) {
  return std::string(selector.by == WindowSelector::By::kClass ? "class \"" : "title \"") +
         utf8::FromUtf16(selector.name) + "\"";
}

std::string Describe(HWND window) {
  std::string described = utf8::FromUtf16(ClassOf(window));
  const std::u16string title = TitleOf(window);
  // A child's text may be its whole document (the notepad's): only top-level titles show.
  if (!title.empty() && title != ClassOf(window) &&
      (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0) {
    // Reached only when the title adds something: one equal to the class name would just repeat
    // it.
    described += " \"" + utf8::FromUtf16(title) + "\"";
  }
  return described;
}

}  // namespace frontend
