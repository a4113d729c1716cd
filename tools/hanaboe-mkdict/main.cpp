// hanaboe-mkdict: converts SKK dictionaries into the program's dictionary format.
//   hanaboe-mkdict [--encoding euc-jp|utf-8] -o OUTPUT INPUT...
// Exit status 0 on success, 1 when an input cannot be read or decoded or the output cannot be
// written (nothing is written then), 2 on bad usage.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dictionary_importer.h"
#include "replace_file.h"

namespace {

constexpr char kUsage[] = "usage: hanaboe-mkdict [--encoding euc-jp|utf-8] -o OUTPUT INPUT...\n";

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

}  // namespace

int main(int argc, char** argv) {
  mkdict::InputEncoding encoding = mkdict::InputEncoding::kEucJp;
  std::string output;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--encoding" || argument == "-o") {
      if (i + 1 == argc) return UsageError(argument + " needs a value");
      std::string value = argv[++i];
      if (argument == "-o") {
        if (!output.empty()) return UsageError("-o given twice");
        if (value.empty()) return UsageError("-o needs a file name");
        output = value;
      } else if (value == "euc-jp") {
        encoding = mkdict::InputEncoding::kEucJp;
      } else if (value == "utf-8") {
        encoding = mkdict::InputEncoding::kUtf8;
      } else {
        return UsageError("unknown encoding '" + value + "' (euc-jp or utf-8)");
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      return UsageError("unknown option '" + argument + "'");
    } else {
      inputs.push_back(argument);
    }
  }
  if (output.empty()) return UsageError("no output file (-o OUTPUT)");
  if (inputs.empty()) return UsageError("no input file");

  mkdict::DictionaryImporter importer;
  std::string bytes;
  std::string error;
  for (const std::string& input : inputs) {
    if (!ReadFile(input, &bytes, &error)) return Failure(error);
    if (!importer.AddInput(bytes, input, encoding, &error)) return Failure(error);
  }
  std::string dictionary = importer.Output();
  if (!mkdict::ReplaceFile(output, dictionary, &error)) return Failure(error);
  std::fprintf(stderr, "hanaboe-mkdict: wrote %s\n%s", output.c_str(),
               mkdict::FormatSummary(importer.counts()).c_str());
  return 0;
}
