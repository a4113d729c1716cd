// What the script parser's and printer's tests share: a script parsed with two programs
// installed, each fault a failure of the calling test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/hanaboe-device/script_parser.h"

namespace script_testing {

inline const std::vector<std::string> kPrograms = {"notepad", "demo"};

inline frontend::Script Parsed(const std::string& text) {
  frontend::Script script;
  std::vector<frontend::ScriptError> errors;
  EXPECT_TRUE(frontend::ParseScript("test.script", text, kPrograms, script, errors)) << text;
  for (const frontend::ScriptError& error : errors) {
    ADD_FAILURE() << error.line << ": " << error.message;
  }
  return script;
}

}  // namespace script_testing
