#include "rc_lexer.h"

#include <cctype>

#include "encoding/utf16.h"
#include "encoding/utf8.h"

namespace rc {

namespace {

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The value of a digit in bases up to 16, or -1.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr const char* kPunctuation = ",|^&+-*/%~(){}";

}  // namespace

std::string Describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::kEnd:
      return "the end of the file";
    case TokenKind::kString:
      return token.text;
    case TokenKind::kDirective:
      return "#" + token.text;
    default:
      return "'" + token.text + "'";
  }
}

Lexer::Lexer(std::string file, std::string text, int firstLine, bool directives)
    : file_(std::move(file)), text_(std::move(text)), line_(firstLine), directives_(directives) {
  lineStart_ = directives;
}

char Lexer::Peek(size_t ahead) const {
  return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

void Lexer::SkipBlockComment() {
  const SourceLocation start = Here();
  pos_ += 2;
  while (!AtEnd()) {
    if (Peek() == '*' && Peek(1) == '/') {
      pos_ += 2;
      return;
    }
    if (Peek() == '\n') ++line_;
    ++pos_;
  }
  throw CompileError(start, "comment opened with /* is never closed");
}

bool Lexer::SkipSpace() {
  while (!AtEnd()) {
    const char c = Peek();
    if (c == '\n') {
      ++line_;
      ++pos_;
      lineStart_ = directives_;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++pos_;
    } else if (c == '\\' && (Peek(1) == '\n' || (Peek(1) == '\r' && Peek(2) == '\n'))) {
      pos_ += Peek(1) == '\n' ? 2 : 3;  // a line continuation outside a directive
      ++line_;
    } else if (c == '/' && Peek(1) == '/') {
      while (!AtEnd() && Peek() != '\n') ++pos_;
    } else if (c == '/' && Peek(1) == '*') {
      SkipBlockComment();
    } else {
      return true;
    }
  }
  return false;
}

Token Lexer::Next() {
  if (!SkipSpace()) return Token{TokenKind::kEnd, "", 0, {}, Here()};
  const char c = Peek();
  if (c == '#' && lineStart_) return Directive();
  lineStart_ = false;
  if (std::isdigit(static_cast<unsigned char>(c))) return Number();
  if (c == '"') return String();
  if (c == 'L' && Peek(1) == '"') {
    ++pos_;  // L"..." and "..." both become UTF-16 in the compiled resources
    return String();
  }
  if (IsWordStart(c)) {
    const size_t start = pos_;
    while (!AtEnd() && IsWordChar(Peek())) ++pos_;
    return Token{TokenKind::kWord, text_.substr(start, pos_ - start), 0, {}, Here()};
  }
  for (const char* p = kPunctuation; *p != '\0'; ++p) {
    if (c == *p) {
      ++pos_;
      return Token{TokenKind::kPunct, std::string(1, c), 0, {}, Here()};
    }
  }
  const auto byte = static_cast<unsigned char>(c);
  std::string shown = std::isprint(byte) ? std::string("'") + c + "'" : "byte " + std::to_string(byte);
  throw CompileError(Here(), "unexpected character " + shown);
}

Token Lexer::NextDirective() {
  while (true) {
    if (!SkipSpace()) return Token{TokenKind::kEnd, "", 0, {}, Here()};
    if (Peek() == '#' && lineStart_) return Directive();
    lineStart_ = false;
    // Text in a left-out group is not read as tokens: skip it a character at a time, still
    // honouring comments and strings so that a '#' or "/*" inside one starts nothing.
    if (Peek() == '"') {
      ++pos_;
      while (!AtEnd() && Peek() != '"' && Peek() != '\n') {
        pos_ += Peek() == '\\' && Peek(1) != '\n' ? 2 : 1;
      }
      if (Peek() == '"') ++pos_;
      continue;
    }
    ++pos_;
  }
}

Token Lexer::Directive() {
  const SourceLocation where = Here();
  ++pos_;  // '#'
  std::string line;
  while (!AtEnd() && Peek() != '\n') {
    const char c = Peek();
    if (c == '\\' && (Peek(1) == '\n' || (Peek(1) == '\r' && Peek(2) == '\n'))) {
      pos_ += Peek(1) == '\n' ? 2 : 3;
      ++line_;
      line += ' ';
    } else if (c == '/' && Peek(1) == '/') {
      while (!AtEnd() && Peek() != '\n') ++pos_;
    } else if (c == '/' && Peek(1) == '*') {
      SkipBlockComment();
      line += ' ';
    } else if (c == '"') {
      // Copied whole, so that "//" inside a string is not a comment.
      line += c;
      ++pos_;
      while (!AtEnd() && Peek() != '\n' && Peek() != '"') {
        if (Peek() == '\\' && Peek(1) != '\n') line += text_[pos_++];
        line += text_[pos_++];
      }
      if (Peek() == '"') line += text_[pos_++];
    } else {
      line += c == '\r' || c == '\t' ? ' ' : c;
      ++pos_;
    }
  }
  return Token{TokenKind::kDirective, line, 0, {}, where};
}

Token Lexer::Number() {
  const SourceLocation where = Here();
  const size_t start = pos_;
  while (!AtEnd() && IsWordChar(Peek())) ++pos_;
  const std::string text = text_.substr(start, pos_ - start);
  std::string digits = text;
  if (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l')) digits.pop_back();
  int base = 10;
  size_t first = 0;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    first = 2;
  } else if (digits.size() > 1 && digits[0] == '0') {
    base = 8;  // as in C, a leading 0 makes the number octal
    first = 1;
  }
  uint64_t value = 0;
  bool valid = first < digits.size();
  for (size_t i = first; i < digits.size() && valid; ++i) {
    const int digit = DigitValue(digits[i]);
    valid = digit >= 0 && digit < base;
    value = value * base + static_cast<uint64_t>(digit);
    if (value > 0xFFFFFFFFu) {
      throw CompileError(where, "number " + text + " does not fit in 32 bits");
    }
  }
  if (!valid) throw CompileError(where, "malformed number '" + text + "'");
  return Token{TokenKind::kNumber, text, static_cast<uint32_t>(value), {}, where};
}

Token Lexer::String() {
  const SourceLocation where = Here();
  const size_t start = pos_;
  ++pos_;  // opening quote
  std::u16string value;
  while (true) {
    if (AtEnd() || Peek() == '\n') throw CompileError(where, "string is not closed on its line");
    const char c = Peek();
    if (c == '"') {
      if (Peek(1) != '"') break;
      value.push_back(u'"');  // "" stands for one quote
      pos_ += 2;
    } else if (c == '\\') {
      const char e = Peek(1);
      if (e == '\n' || e == '\0') throw CompileError(where, "string is not closed on its line");
      pos_ += 2;
      switch (e) {
        case 'n': value.push_back(u'\n'); break;
        case 'r': value.push_back(u'\r'); break;
        case 't': value.push_back(u'\t'); break;
        case 'a': value.push_back(u'\a'); break;
        case '\\': value.push_back(u'\\'); break;
        case '"': value.push_back(u'"'); break;
        case '\'': value.push_back(u'\''); break;
        case 'x': {
          uint32_t code = 0;
          int count = 0;
          while (count < 4 && DigitValue(Peek()) >= 0) {
            code = code * 16 + static_cast<uint32_t>(DigitValue(Peek()));
            ++pos_;
            ++count;
          }
          if (count == 0) throw CompileError(where, "\\x in a string needs hexadecimal digits");
          value.push_back(static_cast<char16_t>(code));
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            uint32_t code = static_cast<uint32_t>(e - '0');
            for (int count = 1; count < 3 && Peek() >= '0' && Peek() <= '7'; ++count) {
              code = code * 8 + static_cast<uint32_t>(Peek() - '0');
              ++pos_;
            }
            value.push_back(static_cast<char16_t>(code));
          } else {
            throw CompileError(where, std::string("unknown escape \\") + e + " in a string");
          }
      }
    } else {
      const utf8::Decoded decoded = utf8::Decode(text_, pos_);
      if (!decoded.wellFormed) throw CompileError(where, "string is not valid UTF-8");
      utf16::Append(value, decoded.codePoint);
      pos_ += decoded.length;
    }
  }
  ++pos_;  // closing quote
  return Token{TokenKind::kString, text_.substr(start, pos_ - start), 0, value, where};
}

}  // namespace rc
