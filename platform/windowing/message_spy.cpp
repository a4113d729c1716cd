/*
 * Records messages on their way to window procedures and compares them with an expected list. Each
 * spy enters itself in a shared list while it exists, and NotifySpies offers every message to all
 * of them. A spy keeps only messages of windows it watches, so watching has to start before the
 * messages of interest are delivered. Comparing empties the record, so successive comparisons each
 * cover the messages since the last one.
 */
#include "device/message_spy.h"

#include <algorithm>
#include <cstdio>

#include "platform/win32_message.h"

namespace device {
namespace {

std::vector<MessageSpy*>& Spies() {
  // Created on first use, so it exists even for a spy constructed during static initialization.
  static std::vector<MessageSpy*> spies;
  return spies;
}

struct MessageNameEntry {
  UINT message;
  const char* name;
};
// Searched from the top by MessageName, so the order has no meaning. A message left out here still
// gets a readable text from its number.
constexpr MessageNameEntry kNames[] = {
    {WM_NULL, "WM_NULL"},
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_ENABLE, "WM_ENABLE"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_GETTEXT, "WM_GETTEXT"},
    {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
    {WM_PAINT, "WM_PAINT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"},
    {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_SETCURSOR, "WM_SETCURSOR"},
    {WM_DRAWITEM, "WM_DRAWITEM"},
    {WM_SETFONT, "WM_SETFONT"},
    {WM_GETFONT, "WM_GETFONT"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_COPYDATA, "WM_COPYDATA"},
    {WM_NOTIFY, "WM_NOTIFY"},
    {WM_GETICON, "WM_GETICON"},
    {WM_SETICON, "WM_SETICON"},
    {WM_GETDLGCODE, "WM_GETDLGCODE"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_CHAR, "WM_CHAR"},
    {WM_DEADCHAR, "WM_DEADCHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_INITDIALOG, "WM_INITDIALOG"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_TIMER, "WM_TIMER"},
    {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_CUT, "WM_CUT"},
    {WM_COPY, "WM_COPY"},
    {WM_PASTE, "WM_PASTE"},
    {WM_CLEAR, "WM_CLEAR"},
};

std::string Hex(unsigned long long value) {
  // The longest text is 0x, 16 digits and the terminator, 19 characters in all.
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", value);
  return text;
}

std::string HexOf(HWND window) { return Hex(reinterpret_cast<uintptr_t>(window)); }

const char* DeliveryName(unsigned flags) {
  if (flags & kSent) return "sent";
  if (flags & kPosted) return "posted";
  return "any";
}

// Values that are not compared show as *, so a listing tells them from a real 0. WM_APP + 12
// expected as posted with wParam 1 reads "0x800c posted w=0x1 l=*".
std::string Describe(const ExpectedMessage& expected) {
  std::string text = MessageName(expected.message) + " " + DeliveryName(expected.flags);
  text += " w=" + ((expected.flags & kWParam) ? Hex(expected.wParam) : std::string("*"));
  text += " l=" +
          ((expected.flags & kLParam) ? Hex(static_cast<unsigned long long>(expected.lParam))
                                      : std::string("*"));
  if (expected.window != nullptr) text += " to " + HexOf(expected.window);
  return text;
}

std::string Describe(const SpiedMessage& message) {
  std::string text = MessageName(message.message) + " " +
                     (message.delivery == Delivery::kSent ? "sent" : "posted");
  text += " w=" + Hex(message.wParam);
  text += " l=" + Hex(static_cast<unsigned long long>(message.lParam));
  text += " to " + HexOf(message.window);
  return text;
}

// The message number always counts; the rest is compared only when its flag is set or, for the
// window, when it is not null. Setting both kSent and kPosted would match nothing.
bool Matches(const ExpectedMessage& expected, const SpiedMessage& message) {
  if (expected.message != message.message) return false;
  if ((expected.flags & kSent) && message.delivery != Delivery::kSent) return false;
  if ((expected.flags & kPosted) && message.delivery != Delivery::kPosted) return false;
  if ((expected.flags & kWParam) && expected.wParam != message.wParam) return false;
  if ((expected.flags & kLParam) && expected.lParam != message.lParam) return false;
  return expected.window == nullptr || expected.window == message.window;
}

}  // namespace

// The shared list holds the bare address, so the destructor must take it out again before the
// object is gone.
MessageSpy::MessageSpy() { Spies().push_back(this); }

MessageSpy::~MessageSpy() { std::erase(Spies(), this); }

void MessageSpy::Watch(HWND window) {
  if (std::find(watched_.begin(), watched_.end(), window) == watched_.end()) {
    watched_.push_back(window);
  }
}

void MessageSpy::Ignore(UINT message) {
  if (std::find(ignored_.begin(), ignored_.end(), message) == ignored_.end()) {
    ignored_.push_back(message);
  }
}

void MessageSpy::Record(const SpiedMessage& message) {
  // Ignoring wins over watching and applies to all windows.
  if (std::find(ignored_.begin(), ignored_.end(), message.message) != ignored_.end()) return;
  if (std::find(watched_.begin(), watched_.end(), message.window) != watched_.end()) {
    messages_.push_back(message);
  }
}

// Returns an empty string on a match, else a listing of both sides for the failure text.
std::string MessageSpy::Compare(const std::vector<ExpectedMessage>& expected) {
  bool same = expected.size() == messages_.size();
  // Runs only when the sizes are equal, so i is in range for both lists.
  for (size_t i = 0; same && i < expected.size(); ++i) same = Matches(expected[i], messages_[i]);
  if (same) {
    messages_.clear();
    return "";
  }
  constexpr size_t kColumn = 52;
  // The 8 taken off is the length of "expected". The four leading spaces stand above the
  // two-character mark and the two-character row number.
  std::string listing = "    " + std::string("expected").append(kColumn - 8, ' ') + " received\n";
  size_t rows = std::max(expected.size(), messages_.size());
  bool marked = false;
  for (size_t i = 0; i < rows; ++i) {
    std::string left = i < expected.size() ? Describe(expected[i]) : "-";
    std::string right = i < messages_.size() ? Describe(messages_[i]) : "-";
    // The size tests come first, so Matches is not reached with an index past either end. Rows
    // that only one list has always differ.
    bool differs = i >= expected.size() || i >= messages_.size() ||
                   !Matches(expected[i], messages_[i]);
    // Only the first difference is marked: one missing message shifts all later rows, and marking
    // those would hide where it began.
    listing += differs && !marked ? "> " : "  ";
    marked = marked || differs;
    std::string number = std::to_string(i);
    listing += number.append(number.size() < 2 ? 2 - number.size() : 0, ' ');
    listing += left;
    // A longer text is not cut; it just pushes the received column to the right in its row.
    if (left.size() < kColumn) listing.append(kColumn - left.size(), ' ');
    listing += " " + right + "\n";
  }
  messages_.clear();
  return listing;
}

std::string MessageName(UINT message) {
  for (const MessageNameEntry& entry : kNames) {
    if (entry.message == message) return entry.name;
  }
  // For example 0x464 becomes WM_USER+100, as WM_USER is 0x400. From WM_APP on, plain hexadecimal
  // is used.
  if (message >= WM_USER && message < WM_APP) return "WM_USER+" + std::to_string(message - WM_USER);
  return Hex(message);
}

void NotifySpies(const SpiedMessage& message) {
  for (MessageSpy* spy : Spies()) spy->Record(message);
}

}  // namespace device
