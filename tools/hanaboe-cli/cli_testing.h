// What the hanaboe-cli tests share: running the built tool on a script and reading its
// answers.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "sjis_text.h"
#include "test_files.h"

namespace cli_testing {

struct CliRun {
  int status = -1;   // exit status, or -1 when the tool did not exit normally
  std::string out;   // standard output
  std::string err;   // standard error
};

// Runs hanaboe-cli with args, input as its standard input and workDir (when given) as its
// working directory.
inline CliRun RunCli(const std::vector<std::string>& args, const std::string& input,
                     const std::string& workDir = "") {
  testing_files::TempDir io;
  testing_files::WriteBytes(io.File("in"), input);
  pid_t child = fork();
  if (child == 0) {
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
    int in = open(io.File("in").c_str(), O_RDONLY);
    int out = open(io.File("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(io.File("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    std::string program = HANABOE_CLI;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  CliRun run;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  run.out = testing_files::ReadBytes(io.File("out"));
  run.err = testing_files::ReadBytes(io.File("err"));
  return run;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

// The members of one answer line, each value as written: "\"かんじ_\"", "3", "null".
inline std::map<std::string, std::string> Members(const std::string& line) {
  std::map<std::string, std::string> members;
  size_t at = 1;  // after '{'
  auto scanValue = [&line](size_t from) {
    size_t end = from;
    if (line[from] == '"') {
      for (end = from + 1; end < line.size() && line[end] != '"'; ++end) {
        if (line[end] == '\\') ++end;
      }
      return end + 1;
    }
    while (end < line.size() && line[end] != ',' && line[end] != '}') ++end;
    return end;
  };
  while (at < line.size() && line[at] == '"') {
    size_t keyEnd = scanValue(at);
    std::string key = line.substr(at + 1, keyEnd - at - 2);
    size_t valueEnd = scanValue(keyEnd + 1);
    members[key] = line.substr(keyEnd + 1, valueEnd - keyEnd - 1);
    at = valueEnd + 1;
  }
  return members;
}

// A member of the last answer line of a run.
inline std::string Last(const CliRun& run, const std::string& key) {
  std::vector<std::string> lines = Lines(run.out);
  return lines.empty() ? "<no answer>" : Members(lines.back())[key];
}

inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

using testing_files::Sjis;

// The Shift-JIS dictionary line "かんじ /漢字/感じ/" with CR LF, the only line of a small
// fixture for the tests that only need a file that opens.
inline const std::string kKanjiLine = "\x82\xa9\x82\xf1\x82\xb6 /\x8a\xbf\x8e\x9a/\x8a\xb4\x82\xb6/\r\n";

}  // namespace cli_testing
