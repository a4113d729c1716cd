/*
 * Starts child processes with posix_spawnp and polls for their end. Run joins the pieces: it
 * spawns the program with its output going to files in a temporary folder, waits for it, then
 * reads the files back. Using files instead of pipes means a child cannot block on output that
 * nobody reads while the parent waits. A caller that uses Spawn directly has to pass the pid to
 * WaitForExit, which also reaps the child.
 */
#include "process_testing.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "test_files.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace process_testing {
namespace {

// Each change first removes the entries of its name and then appends NAME=VALUE, so the last
// change to a name wins. Comparing with the '=' included keeps a change to "HOME" from removing
// "HOMEPAGE=x".
std::vector<std::string> Environment(const std::vector<std::string>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(entries,
                  [&](const std::string& entry) { return entry.rfind(name + "=", 0) == 0; });
    if (change.find('=') != std::string::npos) entries.push_back(change);
  }
  return entries;
}

// Gives the null-terminated array of writable strings that posix_spawnp takes. The pointers lead
// into words, which must outlive the result and stay unchanged.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    // The last folder has no colon after it and runs to the end of the text; start then passes the
    // size and the loop stops.
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

Spawned Spawn(const std::vector<std::string>& command, const std::string& outPath,
              const std::string& errorPath, const std::vector<std::string>& environment) {
  std::vector<std::string> words = command;
  std::vector<std::string> entries = Environment(environment);
  std::vector<char*> argv = Pointers(words);
  std::vector<char*> envp = Pointers(entries);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With /dev/null as its input, a program that reads gets end of file at once instead of waiting
  // on the terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.empty() ? "/dev/null" : outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errorPath.empty() ? "/dev/null" : errorPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Spawned spawned;
  // The error number is the return value, not errno, so strerror is given failed.
  const int failed =
      posix_spawnp(&spawned.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    spawned.pid = -1;
    spawned.error = "cannot start " + command[0] + ": " + std::strerror(failed);
  }
  return spawned;
}

int WaitForExit(pid_t pid, int seconds, const std::function<void()>& meanwhile) {
  // To waitpid and kill, 0 or a negative pid means a group of processes or all of them, so a
  // failed Spawn's -1 must not get further.
  if (pid <= 0) return -1;
  int status = 0;
  const bool ended =
      WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds, meanwhile);
  if (!ended) {
    // The killed child still has to be waited for, or it would stay behind as a zombie.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Finished Run(const std::vector<std::string>& command, const std::vector<std::string>& environment,
             int seconds, const std::function<void()>& meanwhile) {
  testing_files::TempDir dir;
  const Spawned spawned = Spawn(command, dir.File("out"), dir.File("err"), environment);
  if (spawned.pid < 0) return Finished{-1, "", spawned.error};
  const int status = WaitForExit(spawned.pid, seconds, meanwhile);
  return Finished{status, testing_files::ReadBytes(dir.File("out")),
                  testing_files::ReadBytes(dir.File("err"))};
}

bool WaitUntil(const std::function<bool()>& condition, double seconds,
               const std::function<void()>& meanwhile) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    // Tested before the clock, so the condition is tried at least once even with a limit of 0, and
    // one that comes true during the last sleep still counts.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (meanwhile) meanwhile();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace process_testing
