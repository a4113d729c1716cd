// The script parser: text to commands, every line checked before anything runs.
//
//   std::vector<ScriptError> errors;
//   Script script;
//   if (!ParseScript("demo.script", text, {"notepad", "demo"}, script, errors)) ...
//   // errors[0]: {3, "unknown command \"frob\""}
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/hanaboe-device/script.h"

namespace frontend {

struct ScriptError {
  int line;             // from 1
  std::string message;  // what is wrong: "bad key name \"Ctl+V\""
};

// Parses the whole text (UTF-8; lines end with LF or CR LF). `start` and `tap launcher` take
// only the programs named in programs. False when any line is malformed; errors then lists
// each such line, and script holds the commands of the good ones.
bool ParseScript(const std::string& file, std::string_view text,
                 const std::vector<std::string>& programs, Script& script,
                 std::vector<ScriptError>& errors);

// "FILE:LINE: MESSAGE", as compilers write it.
std::string FormatError(const std::string& file, const ScriptError& error);

}  // namespace frontend
