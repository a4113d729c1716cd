// The preprocessor of resource scripts: #include, object-like #define and #undef, #ifdef,
// #ifndef, #else, #endif, #pragma once, #error. It hands the parser the script's tokens with
// every macro replaced by its value, each token keeping the place where it was written (for a
// replaced macro, the place where the macro was used).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rc_lexer.h"

namespace rc {

class Preprocessor {
 public:
  // includeDirs: searched, in order, after the including file's own folder.
  explicit Preprocessor(std::vector<std::string> includeDirs);

  // Opens the script; throws CompileError when it cannot be read.
  void Start(const std::string& path);
  // The next token after preprocessing, kEnd at the end of the script.
  Token Next();

  // Where a file named in the script lives: the folder of the file that names it first, then the
  // include folders; empty when it is in none of them.
  std::string FindFile(const std::string& name, const std::string& fromFile) const;

 private:
  // A #define: IDC_JIS stands for the tokens of "1006".
  struct Macro {
    std::vector<Token> body;
    SourceLocation where;
  };
  // One #ifdef or #ifndef group that is open.
  struct Conditional {
    bool parentActive;  // whether the text around the group is kept
    bool taken;         // whether the branch being read is kept
    bool sawElse;
    SourceLocation where;
  };
  struct OpenFile {
    std::unique_ptr<Lexer> lexer;
    std::string path;
    size_t conditionalsAtStart;  // conditionals open when the file began
  };

  bool Active() const { return conditionals_.empty() || conditionals_.back().taken; }
  void PushFile(const std::string& path, const SourceLocation& includedFrom);
  void Directive(const Token& directive);
  void Include(const std::string& operand, const SourceLocation& where);
  void Define(const std::string& operand, const SourceLocation& where);
  // Appends the tokens that token stands for to pending_; expanding holds the macros being
  // replaced, which stay as they are inside their own values.
  void Expand(const Token& token, const SourceLocation& useSite,
              std::vector<std::string>& expanding);

  std::vector<std::string> includeDirs_;
  std::vector<OpenFile> files_;
  std::map<std::string, Macro> macros_;
  std::vector<Conditional> conditionals_;
  std::set<std::string> onceFiles_;  // files that said #pragma once
  std::deque<Token> pending_;        // tokens of a replaced macro, not yet handed out
};

}  // namespace rc
