#include "preprocessor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rc {

namespace {

constexpr size_t kMaxIncludeDepth = 32;
// Macros whose values use other macros twice over grow without bound: stop them here.
constexpr size_t kMaxMacroDepth = 200;
constexpr size_t kMaxExpansion = 10000;  // tokens one macro may stand for

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  text = out.str();
  return static_cast<bool>(in) || in.eof();
}

// Splits "define NAME value" into its first word and the rest.
void SplitWord(const std::string& text, std::string& word, std::string& rest) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) start = text.size();
  size_t end = start;
  while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) {
    ++end;
  }
  word = text.substr(start, end - start);
  rest = text.substr(end);
}

std::string Trim(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  const size_t end = text.find_last_not_of(' ');
  return text.substr(start, end - start + 1);
}

bool IsIdentifier(const std::string& text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  for (const char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

Preprocessor::Preprocessor(std::vector<std::string> includeDirs)
    : includeDirs_(std::move(includeDirs)) {}

void Preprocessor::Start(const std::string& path) { PushFile(path, SourceLocation{path, 0}); }

std::string Preprocessor::FindFile(const std::string& name, const std::string& fromFile) const {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  if (fs::path(name).is_absolute()) {
    candidates.emplace_back(name);
  } else {
    candidates.push_back(fs::path(fromFile).parent_path() / name);
    for (const std::string& dir : includeDirs_) candidates.push_back(fs::path(dir) / name);
  }
  for (const fs::path& candidate : candidates) {
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate.lexically_normal().string();
  }
  return "";
}

void Preprocessor::PushFile(const std::string& path, const SourceLocation& includedFrom) {
  std::error_code error;
  const std::string key = std::filesystem::weakly_canonical(path, error).string();
  if (onceFiles_.count(key) != 0) return;
  if (files_.size() >= kMaxIncludeDepth) {
    throw CompileError(includedFrom, "#include nested more than " +
                                         std::to_string(kMaxIncludeDepth) + " deep");
  }
  std::string text;
  if (!ReadWholeFile(path, text)) throw CompileError(includedFrom, "cannot read " + path);
  files_.push_back(OpenFile{std::make_unique<Lexer>(path, std::move(text)), path,
                            conditionals_.size()});
}

Token Preprocessor::Next() {
  while (true) {
    if (!pending_.empty()) {
      Token token = std::move(pending_.front());
      pending_.pop_front();
      return token;
    }
    if (files_.empty()) return Token{TokenKind::kEnd, "", 0, {}, {}};
    OpenFile& file = files_.back();
    Token token = Active() ? file.lexer->Next() : file.lexer->NextDirective();
    if (token.kind == TokenKind::kEnd) {
      if (conditionals_.size() > file.conditionalsAtStart) {
        throw CompileError(conditionals_.back().where, "#ifdef or #ifndef without #endif");
      }
      if (files_.size() == 1) return token;
      files_.pop_back();
      continue;
    }
    if (token.kind == TokenKind::kDirective) {
      Directive(token);
      continue;
    }
    if (token.kind == TokenKind::kWord && macros_.count(token.text) != 0) {
      std::vector<std::string> expanding;
      Expand(token, token.where, expanding);
      continue;
    }
    return token;
  }
}

void Preprocessor::Expand(const Token& token, const SourceLocation& useSite,
                          std::vector<std::string>& expanding) {
  const auto macro = macros_.find(token.text);
  if (token.kind != TokenKind::kWord || macro == macros_.end() ||
      std::find(expanding.begin(), expanding.end(), token.text) != expanding.end()) {
    Token copy = token;
    copy.where = useSite;
    pending_.push_back(std::move(copy));
    return;
  }
  if (expanding.size() >= kMaxMacroDepth) {
    throw CompileError(useSite, "macros nested more than " + std::to_string(kMaxMacroDepth) +
                                    " deep");
  }
  if (pending_.size() > kMaxExpansion) {
    const std::string& used = expanding.empty() ? token.text : expanding.front();
    throw CompileError(useSite, "macro " + used + " stands for more than " +
                                    std::to_string(kMaxExpansion) + " tokens");
  }
  expanding.push_back(token.text);
  for (const Token& part : macro->second.body) Expand(part, useSite, expanding);
  expanding.pop_back();
}

void Preprocessor::Directive(const Token& directive) {
  const SourceLocation& where = directive.where;
  std::string name;
  std::string operand;
  SplitWord(directive.text, name, operand);
  if (name == "ifdef" || name == "ifndef") {
    const std::string macro = Trim(operand);
    if (!IsIdentifier(macro)) throw CompileError(where, "#" + name + " needs one macro name");
    const bool defined = macros_.count(macro) != 0;
    const bool active = Active();
    conditionals_.push_back(
        Conditional{active, active && defined == (name == "ifdef"), false, where});
    return;
  }
  if (name == "else" || name == "endif") {
    if (conditionals_.size() <= files_.back().conditionalsAtStart) {
      throw CompileError(where, "#" + name + " without #ifdef or #ifndef");
    }
    if (!Trim(operand).empty()) throw CompileError(where, "unexpected text after #" + name);
    Conditional& open = conditionals_.back();
    if (name == "endif") {
      conditionals_.pop_back();
    } else {
      if (open.sawElse) throw CompileError(where, "second #else for the same #ifdef");
      open.sawElse = true;
      open.taken = open.parentActive && !open.taken;
    }
    return;
  }
  if (name == "if" || name == "elif") {
    throw CompileError(where, "#" + name + " is not supported: use #ifdef or #ifndef");
  }
  if (!Active()) return;
  if (name == "include") {
    Include(Trim(operand), where);
  } else if (name == "define") {
    Define(operand, where);
  } else if (name == "undef") {
    const std::string macro = Trim(operand);
    if (!IsIdentifier(macro)) throw CompileError(where, "#undef needs one macro name");
    macros_.erase(macro);
  } else if (name == "pragma") {
    const std::string pragma = Trim(operand);
    if (pragma == "once") {
      std::error_code error;
      onceFiles_.insert(std::filesystem::weakly_canonical(files_.back().path, error).string());
    } else if (pragma != "code_page(65001)") {
      // Texts are read as UTF-8; the pragma that says so is what other compilers need.
      throw CompileError(where, "unsupported #pragma " + pragma +
                                    " (texts are UTF-8; only code_page(65001) is accepted)");
    }
  } else if (name == "error") {
    throw CompileError(where, "#error" + operand);
  } else if (!name.empty() || !Trim(operand).empty()) {
    throw CompileError(where, "unknown directive #" + (name.empty() ? Trim(operand) : name));
  }
}

void Preprocessor::Include(const std::string& operand, const SourceLocation& where) {
  const bool quoted = operand.size() >= 2 && operand.front() == '"' && operand.back() == '"';
  const bool angled = operand.size() >= 2 && operand.front() == '<' && operand.back() == '>';
  if (!quoted && !angled) throw CompileError(where, "#include needs \"file\" or <file>");
  const std::string name = operand.substr(1, operand.size() - 2);
  std::string path;
  if (quoted) {
    path = FindFile(name, files_.back().path);
  } else {
    for (const std::string& dir : includeDirs_) {
      path = FindFile(name, dir + "/.");
      if (!path.empty()) break;
    }
  }
  if (path.empty()) throw CompileError(where, "cannot find include file " + name);
  PushFile(path, where);
}

void Preprocessor::Define(const std::string& operand, const SourceLocation& where) {
  std::string name;
  std::string body;
  SplitWord(operand, name, body);
  if (!IsIdentifier(name)) throw CompileError(where, "#define needs a macro name");
  if (!body.empty() && body[0] == '(') {
    throw CompileError(where, "macro " + name + " takes arguments, which is not supported");
  }
  Macro macro{{}, where};
  Lexer lexer(where.file, body, where.line, false);
  for (Token token = lexer.Next(); token.kind != TokenKind::kEnd; token = lexer.Next()) {
    macro.body.push_back(std::move(token));
  }
  const auto existing = macros_.find(name);
  if (existing != macros_.end()) {
    bool same = existing->second.body.size() == macro.body.size();
    for (size_t i = 0; same && i < macro.body.size(); ++i) {
      same = existing->second.body[i].text == macro.body[i].text;
    }
    if (!same) {
      const SourceLocation& first = existing->second.where;
      throw CompileError(where, "macro " + name + " redefined (first defined at " + first.file +
                                    ":" + std::to_string(first.line) + ")");
    }
  }
  macros_[name] = std::move(macro);
}

}  // namespace rc
