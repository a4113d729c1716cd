// Checks a dictionary file of the program's format (code page 932, "READING /C1/C2/" lines)
// for what its readers and writers do not cope with: readings out of byte order or repeated,
// stray control bytes and CRs, over-long readings and candidates, a candidate field not
// opened or closed by a slash, empty candidates, bytes that are not code page 932 text, a
// missing final line break, and a file with no reading line at all. Comments and other lines
// that do not begin with a hiragana are ignored, as the readers ignore them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mkdict {

struct FormatProblem {
  long line;  // 1 for the first line; 0 for the file as a whole
  std::string what;
};

struct FormatCheck {
  long lines = 0;         // lines ended by LF, and a last one without
  long readingLines = 0;  // lines the readers take as entries: a hiragana key and a space
  std::vector<FormatProblem> problems;  // in the order of the lines
};

FormatCheck CheckDictionary(std::string_view bytes);

// "FILE:LINE: what" for each problem, then one summary line.
std::string FormatReport(const FormatCheck& check, const std::string& name);

}  // namespace mkdict
