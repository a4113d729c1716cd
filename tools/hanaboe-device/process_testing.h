// Running programs from the tests: hanaboe-device itself, Xvfb and xdotool, with their output
// in files and a time limit on every wait, so a hang fails the test instead of blocking it.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace process_testing {

struct Spawned {
  pid_t pid = -1;     // -1 when the program could not be started
  std::string error;  // why not
};

// Starts the program (a path, or a name looked up in PATH) with the arguments. Standard output
// and error go to the files named (/dev/null for ""); environment holds NAME=VALUE entries
// that replace or add to this process's, and NAME alone removes one.
Spawned Spawn(const std::vector<std::string>& command, const std::string& outPath,
              const std::string& errorPath, const std::vector<std::string>& environment = {});
// The exit status once it ends; -1 when a signal ended it or it ran longer than the limit (it
// is then killed). meanwhile runs between the looks.
int WaitForExit(pid_t pid, int seconds, const std::function<void()>& meanwhile = {});

struct Finished {
  int status;          // as WaitForExit answers
  std::string output;  // standard output
  std::string errors;  // standard error
};
// Runs the program to its end, at most `seconds`.
Finished Run(const std::vector<std::string>& command,
             const std::vector<std::string>& environment = {}, int seconds = 60,
             const std::function<void()>& meanwhile = {});

// Calls condition (and meanwhile between the calls) until it holds; false after the limit.
bool WaitUntil(const std::function<bool()>& condition, double seconds,
               const std::function<void()>& meanwhile = {});

// The program's full path, found in PATH; empty when it is not installed.
std::string FindInPath(const std::string& name);

}  // namespace process_testing
