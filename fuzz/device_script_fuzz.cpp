// Takes its input as a hanaboe-device script and parses it. Each refused line must be named
// once, in order, within the text, with a reason; each command kept must come from a line of
// its own, in order, that is not refused. The commands kept (all of them, or those of the good lines) are printed
// back in the script language, and what is printed must parse without a fault into the same
// commands and print again as the same text: parse(print(parse(x))) == parse(x).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/hanaboe-device/script_parser.h"
#include "tools/hanaboe-device/script_printer.h"

namespace {

const std::vector<std::string> kPrograms = {"hanaboe", "notepad", "demo", "standin"};

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "device_script_fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 0;
  for (char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  frontend::Script script;
  std::vector<frontend::ScriptError> errors;
  const bool parsed = frontend::ParseScript("fuzz.script", text, kPrograms, script, errors);
  Require(parsed == errors.empty(), "the answer disagrees with the errors");
  int previous = 0;
  for (const frontend::ScriptError& error : errors) {
    Require(error.line > previous && error.line <= lines, "an error names a line out of order");
    Require(!error.message.empty(), "an error gives no reason");
    previous = error.line;
  }
  previous = 0;
  auto error = errors.begin();
  for (const frontend::Command& command : script.commands) {
    Require(command.line > previous && command.line <= lines, "a command's line is out of order");
    Require(!command.source.empty(), "a command has no source");
    while (error != errors.end() && error->line < command.line) ++error;
    Require(error == errors.end() || error->line != command.line,
            "a line is both a command and an error");
    previous = command.line;
  }

  const std::string printed = frontend::PrintScript(script);
  frontend::Script again;
  Require(frontend::ParseScript("printed.script", printed, kPrograms, again, errors),
          "the printed commands do not parse");
  Require(frontend::SameCommands(again.commands, script.commands),
          "the printed commands parse as other commands");
  Require(frontend::PrintScript(again) == printed, "the commands are printed differently again");
  return 0;
}
