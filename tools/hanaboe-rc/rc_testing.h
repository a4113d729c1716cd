// Helpers of the resource compiler's tests: compiling a script with our compiler and with
// binutils' windres, and walking the entries of a .res file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc_testing {

// One entry of a .res file, the empty first one included.
struct ResEntry {
  uint16_t type;
  uint16_t name;
  uint16_t memoryFlags;
  uint16_t language;
  std::string data;
};

// The entries of a .res file with numbered types and names; fails the calling test on a
// malformed one.
std::vector<ResEntry> ReadRes(const std::string& bytes);

// Our .res of the script, or the error text "file:line: error: reason".
std::string CompileWithOurs(const std::string& script, const std::vector<std::string>& includeDirs,
                            std::string* error);

// windres's .res of the script (as the check of the build runs it: --preprocessor=cpp, the
// include folders as -I); empty with its messages in *error when it fails.
std::string CompileWithWindres(const std::string& script,
                               const std::vector<std::string>& includeDirs, std::string* error);
bool WindresInstalled();

// Where two .res files first differ, named by the resource it falls in; empty when equal.
std::string FirstDifference(const std::string& ours, const std::string& theirs);

}  // namespace rc_testing
