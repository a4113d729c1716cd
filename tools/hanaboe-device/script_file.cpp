/*
 * Reads the whole script into memory, hands it to ParseScript and turns a failure of either step
 * into printable lines. After a success messages is empty.
 */
#include "tools/hanaboe-device/script_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/hanaboe-device/script_parser.h"

namespace frontend {

bool LoadScript(const std::string& path, const std::vector<std::string>& programs, Script& script,
                std::vector<std::string>& messages) {
  messages.clear();
  std::error_code failure;
  // On some systems a folder opens like a file and fails only when read, so it is ruled out first.
  // The error code keeps this test from throwing.
  if (std::filesystem::is_directory(path, failure)) {
    messages.push_back(path + ": cannot read the script: it is a folder");
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    messages.push_back(path + ": cannot read the script: " + std::strerror(errno));
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    messages.push_back(path + ": cannot read the script: " + std::strerror(errno));
    return false;
  }
  std::vector<ScriptError> errors;
  if (ParseScript(path, text.str(), programs, script, errors)) return true;
  for (const ScriptError& error : errors) messages.push_back(FormatError(path, error));
  return false;
}

}  // namespace frontend
