// What the script tests share: a script parsed with two programs installed, each fault a
// failure of the calling test; and a script run on a device booted as hanaboe-device boots it,
// its transcript and errors caught as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tools/hanaboe-device/device_session.h"
#include "tools/hanaboe-device/installed_programs.h"
#include "tools/hanaboe-device/script_parser.h"
#include "tools/hanaboe-device/script_runner.h"
#include "tools/hanaboe-device/transcript.h"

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

struct ScriptRun {
  bool passed = false;
  std::string transcript;  // what the run writes to standard output
  std::string errors;      // and to standard error
};

// Runs text, named name in its errors, with programs installed, on a device whose storage is
// the host folder root. The device is gone when this returns.
inline ScriptRun RunOnDevice(const std::string& name, const std::string& text,
                             const std::vector<device::Program>& programs,
                             const std::string& root) {
  frontend::Script script;
  std::vector<frontend::ScriptError> errors;
  EXPECT_TRUE(frontend::ParseScript(name, text, frontend::ProgramNames(programs), script, errors))
      << text;
  for (const frontend::ScriptError& error : errors) {
    ADD_FAILURE() << error.line << ": " << error.message;
  }
  char* outBuffer = nullptr;
  char* errorBuffer = nullptr;
  size_t outSize = 0;
  size_t errorSize = 0;
  std::FILE* out = open_memstream(&outBuffer, &outSize);
  std::FILE* errorFile = open_memstream(&errorBuffer, &errorSize);
  ScriptRun run;
  {
    std::unique_ptr<device::Device> phone = frontend::BootWithTaskbar(root, false, programs);
    frontend::Transcript transcript(out, errorFile);
    frontend::ScriptRunner runner(*phone, programs, transcript);
    runner.Settle();
    run.passed = runner.Run(script);
  }
  std::fclose(out);
  std::fclose(errorFile);
  run.transcript = outBuffer;
  run.errors = errorBuffer;
  std::free(outBuffer);
  std::free(errorBuffer);
  return run;
}

}  // namespace script_testing
