// The transcript: what a script run did, as standard output shows it. Each command is a line
// with its script line's number, and what the device did in answer follows it, indented:
//
//   [4] key Ctrl+V
//     notepad received "日本語"
//     PWDocument shows "日本語"
//   [5] expect notepad "日本語x"
//     FAILED: expected the notepad to hold "日本語x"; it holds "日本語"
//
// A failure also goes to standard error as FILE:LINE: MESSAGE.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "tools/hanaboe-device/script.h"

namespace frontend {

class Transcript {
 public:
  Transcript(std::FILE* out, std::FILE* errors) : out_(out), errors_(errors) {}

  // "[boot]", "[viewer]": what follows happened outside any command.
  void Heading(const std::string& name);
  void Step(const Command& command);
  void Event(const std::string& text);
  void Failure(const std::string& file, int line, const std::string& message);

 private:
  void Write(const std::string& line);

  std::FILE* out_;
  std::FILE* errors_;
};

// The text quoted as a script writes it ("a\"b\r\n"), so a line seen can be pasted back into
// an expectation: \" \\ \n \r \t, and \uXXXX for other control characters and lone surrogates.
std::string Quote(std::u16string_view text);

}  // namespace frontend
