// hanaboe-mkdict: converts SKK dictionaries into the program's dictionary format, or checks a
// dictionary file of that format.
//   hanaboe-mkdict [--encoding NAME] -o OUTPUT INPUT...
//   hanaboe-mkdict --check FILE
// Converting: exit status 0 on success; 1 when an input cannot be read or decoded, the inputs
// give no entry or the output cannot be written (nothing is written then); 2 on bad usage.
// Checking: 0 when the file is clean, 1 when it has problems, 2 on bad usage or an unreadable
// file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "coding_cookie.h"
#include "dictionary_check.h"
#include "dictionary_importer.h"
#include "replace_file.h"

namespace {

constexpr char kUsage[] =
    "usage: hanaboe-mkdict [--encoding euc-jp|euc-jis-2004|utf-8] -o OUTPUT INPUT...\n"
    "       hanaboe-mkdict --check FILE\n";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "hanaboe-mkdict: %s\n%s", message.c_str(), kUsage);
  return 2;
}

int Failure(const std::string& message) {
  std::fprintf(stderr, "hanaboe-mkdict: %s\n", message.c_str());
  return 1;
}

bool ReadFile(const std::string& path, std::string* bytes, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    *error = path + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  bytes->clear();
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes->append(chunk, got);
  // A directory opens but fails on the first read.
  bool failed = std::ferror(file) != 0;
  int cause = errno;
  std::fclose(file);
  if (failed) *error = path + ": cannot be read: " + std::strerror(cause);
  return !failed;
}

int Check(const std::string& path) {
  std::string bytes;
  std::string error;
  if (!ReadFile(path, &bytes, &error)) {
    std::fprintf(stderr, "hanaboe-mkdict: %s\n", error.c_str());
    return 2;
  }
  mkdict::FormatCheck check = mkdict::CheckDictionary(bytes);
  std::fputs(mkdict::FormatReport(check, path).c_str(), stdout);
  return check.problems.empty() ? 0 : 1;
}

// The encoding of one input: the one given, else the one its coding cookie names, else EUC-JP.
bool ChooseEncoding(const std::string& path, std::string_view bytes,
                    std::optional<mkdict::InputEncoding> given, mkdict::InputEncoding* encoding,
                    std::string* error) {
  if (given) {
    *encoding = *given;
    return true;
  }
  *encoding = mkdict::InputEncoding::kEucJp;
  std::string coding = mkdict::CookieCoding(bytes);
  if (coding.empty() || mkdict::EncodingOfCoding(coding, encoding)) return true;
  *error = path + ":1: coding '" + coding +
           "' is not one hanaboe-mkdict reads (give --encoding to read it as another)";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<mkdict::InputEncoding> encoding;
  std::string output;
  std::string check;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--encoding" || argument == "-o" || argument == "--check") {
      if (i + 1 == argc) return UsageError(argument + " needs a value");
      std::string value = argv[++i];
      if (argument == "-o") {
        if (!output.empty()) return UsageError("-o given twice");
        if (value.empty()) return UsageError("-o needs a file name");
        output = value;
      } else if (argument == "--check") {
        if (!check.empty()) return UsageError("--check given twice");
        if (value.empty()) return UsageError("--check needs a file name");
        check = value;
      } else {
        if (encoding) return UsageError("--encoding given twice");
        mkdict::InputEncoding named;
        if (!mkdict::EncodingOfCoding(value, &named)) {
          return UsageError("unknown encoding '" + value + "' (euc-jp, euc-jis-2004 or utf-8)");
        }
        encoding = named;
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      return UsageError("unknown option '" + argument + "'");
    } else {
      inputs.push_back(argument);
    }
  }
  if (!check.empty()) {
    if (!output.empty() || encoding || !inputs.empty()) {
      return UsageError("--check takes one file and no other argument");
    }
    return Check(check);
  }
  if (output.empty()) return UsageError("no output file (-o OUTPUT)");
  if (inputs.empty()) return UsageError("no input file");

  mkdict::DictionaryImporter importer;
  std::string bytes;
  std::string error;
  std::string readAs;
  for (const std::string& input : inputs) {
    mkdict::InputEncoding inputEncoding;
    if (!ReadFile(input, &bytes, &error)) return Failure(error);
    if (!ChooseEncoding(input, bytes, encoding, &inputEncoding, &error)) return Failure(error);
    if (!importer.AddInput(bytes, input, inputEncoding, &error)) return Failure(error);
    readAs += "read " + input + " as " + mkdict::EncodingName(inputEncoding) + "\n";
  }
  std::string dictionary = importer.Output();
  std::string summary = readAs + mkdict::FormatSummary(importer.counts());
  // An empty file is no dictionary: the program refuses to open it.
  if (importer.counts().entriesWritten == 0) {
    return Failure(output + " not written: the inputs give no entry\n" + summary);
  }
  if (!mkdict::ReplaceFile(output, dictionary, &error)) return Failure(error);
  std::fprintf(stderr, "hanaboe-mkdict: wrote %s\n%s", output.c_str(), summary.c_str());
  return 0;
}
