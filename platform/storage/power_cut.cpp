#include "storage/power_cut.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "device/power_cut.h"

namespace {

struct RememberedFile {
  int64_t durableSize = 0;
  // Page number, then its versions: [0] as of the last flush (shorter than a page at the
  // file's end, empty past it), then after each write.
  std::map<int64_t, std::vector<std::string>> pages;
};

struct State {
  bool armed = false;
  bool off = false;
  int remaining = 0;  // host calls until the cut; 0: none armed
  int calls = 0;
  std::map<std::string, RememberedFile> files;
};

// Guarded by the file table's lock (storage/files.cpp), or used from the driver while no task
// makes file calls.
State& TheState() {
  static auto* state = new State;
  return *state;
}

std::string PageAt(int descriptor, int64_t page) {
  std::string bytes(power_cut::kPageBytes, '\0');
  ssize_t got = pread(descriptor, bytes.data(), bytes.size(), page * power_cut::kPageBytes);
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

int64_t SizeOf(int descriptor) {
  struct stat status;
  return fstat(descriptor, &status) == 0 ? status.st_size : 0;
}

}  // namespace

namespace storage::power_cut_state {

bool Admit() {
  State& state = TheState();
  if (!state.armed) return true;
  if (state.off) return false;
  state.calls += 1;
  if (state.remaining > 0 && --state.remaining == 0) state.off = true;
  return !state.off;
}

bool Off() { return TheState().off; }

void BeforeWrite(const std::string& path, int descriptor, int64_t offset, size_t count) {
  State& state = TheState();
  if (!state.armed || count == 0) return;
  auto [found, isNew] = state.files.try_emplace(path);
  RememberedFile& file = found->second;
  if (isNew) file.durableSize = SizeOf(descriptor);
  int64_t last = (offset + static_cast<int64_t>(count) - 1) / power_cut::kPageBytes;
  for (int64_t page = offset / power_cut::kPageBytes; page <= last; ++page) {
    std::vector<std::string>& versions = file.pages[page];
    if (versions.empty()) versions.push_back(PageAt(descriptor, page));
  }
}

void AfterWrite(const std::string& path, int descriptor, int64_t offset, size_t count) {
  State& state = TheState();
  if (!state.armed || count == 0) return;
  RememberedFile& file = state.files[path];
  int64_t last = (offset + static_cast<int64_t>(count) - 1) / power_cut::kPageBytes;
  for (int64_t page = offset / power_cut::kPageBytes; page <= last; ++page) {
    file.pages[page].push_back(PageAt(descriptor, page));
  }
}

void Durable(const std::string& path) { TheState().files.erase(path); }

}  // namespace storage::power_cut_state

namespace power_cut {

void Arm(int n) {
  State& state = TheState();
  state = State{};
  state.armed = true;
  state.remaining = std::max(n, 0);
}

bool Went() { return TheState().off; }

int HostCalls() { return TheState().calls; }

void Restore(uint64_t seed) {
  State& state = TheState();
  std::mt19937_64 random(seed);
  for (auto& [path, file] : state.files) {
    int descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor == -1) continue;  // deleted since
    std::string bytes(static_cast<size_t>(SizeOf(descriptor)), '\0');
    ssize_t got = pread(descriptor, bytes.data(), bytes.size(), 0);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    int64_t size = file.durableSize;
    std::vector<std::pair<int64_t, std::string>> kept;
    for (auto& [page, versions] : file.pages) {
      size_t chosen = std::uniform_int_distribution<size_t>(0, versions.size() - 1)(random);
      const std::string& version = versions[chosen];
      if (chosen > 0 && !version.empty()) {
        size = std::max(size, page * kPageBytes + static_cast<int64_t>(version.size()));
      }
      kept.emplace_back(page, version);
    }
    bytes.resize(static_cast<size_t>(size), '\0');
    for (auto& [page, version] : kept) {
      // A page's content, the rest of it as NUL bytes, within the size the file now has.
      std::string full = version;
      full.resize(kPageBytes, '\0');
      int64_t at = page * kPageBytes;
      if (at >= size) continue;
      size_t length = static_cast<size_t>(std::min<int64_t>(kPageBytes, size - at));
      bytes.replace(static_cast<size_t>(at), length, full, 0, length);
    }
    if (ftruncate(descriptor, 0) == 0) {
      ssize_t put = pwrite(descriptor, bytes.data(), bytes.size(), 0);
      (void)put;
    }
    fsync(descriptor);
    close(descriptor);
  }
  state = State{};
}

}  // namespace power_cut
