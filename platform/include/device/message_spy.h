// The message spy: records what chosen windows receive (message, wParam, lParam, sent or
// posted) and compares it, field by field, with an expected list.
//
//   device::MessageSpy spy;
//   spy.Watch(dialog);
//   SetForegroundWindow(target);
//   EXPECT_EQ("", spy.Compare({{WM_ACTIVATE, kSent | kWParam, WA_INACTIVE}}));
//
// On a mismatch Compare answers both lists side by side, the first differing row marked.
#pragma once

#include <string>
#include <vector>

#include "platform/win32_types.h"

namespace device {

enum class Delivery {
  kSent,    // the window procedure was called directly: SendMessageW, the device itself
  kPosted,  // through the queue: DispatchMessageW
};

struct SpiedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  Delivery delivery;
};

// How an expected message arrives, and which of its fields must match.
inline constexpr unsigned kSent = 0x1;
inline constexpr unsigned kPosted = 0x2;
inline constexpr unsigned kWParam = 0x4;
inline constexpr unsigned kLParam = 0x8;

struct ExpectedMessage {
  UINT message;
  unsigned flags;  // kSent or kPosted, with kWParam and kLParam for the fields compared
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  HWND window = nullptr;  // the window that receives it; null: any watched window
};

class MessageSpy {
 public:
  MessageSpy();
  MessageSpy(const MessageSpy&) = delete;
  MessageSpy& operator=(const MessageSpy&) = delete;
  ~MessageSpy();

  // Records the messages this window receives from now on.
  void Watch(HWND window);
  // Leaves a message out of the record, for tests where it is not the point (WM_PAINT).
  void Ignore(UINT message);
  const std::vector<SpiedMessage>& messages() const { return messages_; }
  void Clear() { messages_.clear(); }
  // "" when the recorded messages are the expected ones; otherwise the side-by-side listing.
  // The record is cleared either way, ready for the next action.
  std::string Compare(const std::vector<ExpectedMessage>& expected);

  // Called by the device for every window procedure call.
  void Record(const SpiedMessage& message);

 private:
  std::vector<HWND> watched_;
  std::vector<UINT> ignored_;
  std::vector<SpiedMessage> messages_;
};

// "WM_KEYDOWN" for the messages the device knows, else the number in hexadecimal.
std::string MessageName(UINT message);

// Every spy, for the device to tell.
void NotifySpies(const SpiedMessage& message);

}  // namespace device
