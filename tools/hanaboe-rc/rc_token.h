// The tokens of a resource script, and where each was written.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rc {

// A place in a source file: {"resources/hanaboe.rc", 12}.
struct SourceLocation {
  std::string file;
  int line = 0;
};

enum class TokenKind {
  kEnd,        // no more input
  kNumber,     // 0x40, 102, 010 (octal), 12L
  kString,     // "Hanaboe Setup" or L"Hanaboe Setup"
  kWord,       // BEGIN, IDC_JIS, WS_POPUP
  kPunct,      // one of , | ^ & + - * / % ~ ( ) { }
  kDirective,  // a whole preprocessor line, '#' excluded: "define IDC_JIS 1006"
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;       // as written: "0x40", "BEGIN", "|"; "\"Exit\"" for a string
  uint32_t number = 0;    // kNumber: the value, 64 for "0x40"
  std::u16string string;  // kString: the decoded text, u"&Exit"
  SourceLocation where;

  bool IsWord(const char* word) const { return kind == TokenKind::kWord && text == word; }
  bool IsPunct(char punct) const {
    return kind == TokenKind::kPunct && text.size() == 1 && text[0] == punct;
  }
};

// Why compiling stopped: printed as "file:line: error: reason".
class CompileError : public std::runtime_error {
 public:
  CompileError(SourceLocation where, const std::string& reason)
      : std::runtime_error(where.file + ":" + std::to_string(where.line) + ": error: " + reason),
        where_(std::move(where)),
        reason_(reason) {}

  const SourceLocation& where() const { return where_; }
  const std::string& reason() const { return reason_; }

 private:
  SourceLocation where_;
  std::string reason_;
};

// How a token reads in an error message: 'BEGIN', "Exit", end of file.
std::string Describe(const Token& token);

}  // namespace rc
