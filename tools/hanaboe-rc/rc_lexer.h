// Splits the text of one resource script or header into tokens. Comments are dropped; a line
// whose first character (after blanks) is '#' comes back whole as one directive token, with its
// continuation lines joined and its comments removed.
#pragma once

#include <cstddef>
#include <string>

#include "rc_token.h"

namespace rc {

class Lexer {
 public:
  // directives: whether '#' at the start of a line begins a directive (false for the body of a
  // #define, which is lexed on its own).
  Lexer(std::string file, std::string text, int firstLine = 1, bool directives = true);

  // The next token, kEnd at the end; throws CompileError on text that is no token.
  Token Next();
  // Inside a group that a conditional leaves out: skips to the next directive or the end, without
  // reading the text between as tokens.
  Token NextDirective();

  const std::string& file() const { return file_; }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek(size_t ahead = 0) const;
  // Skips blanks, newlines and comments; answers false at the end of the text.
  bool SkipSpace();
  void SkipBlockComment();
  Token Directive();
  Token Number();
  Token String();
  SourceLocation Here() const { return {file_, line_}; }

  std::string file_;
  std::string text_;
  size_t pos_ = 0;
  int line_;
  bool directives_;
  bool lineStart_ = true;  // nothing but blanks and comments since the last newline
};

}  // namespace rc
