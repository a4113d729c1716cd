// Runs of lines that begin alike. The file's readings stand sorted, so nearly every line begins
// with the same two bytes, the first character of its letter, as the line before it. A reader
// that has no use for such lines finds the end of a run with one search through the chunk, many
// bytes at a time, instead of walking it line by line.
#pragma once

#include <cstdint>
#include <cstring>

namespace line_run {

#if defined(__GNUC__)
// GCC's and Clang's vector extensions: 16 bytes compared at once on any processor.
typedef unsigned char Bytes16 __attribute__((vector_size(16)));

// Whether an LF among the 16 bytes at `at` does not begin a line of lead and trail: the
// vectors hold each byte, the byte after it and the one after that.
inline Bytes16 RunEnds(const char* at, Bytes16 lineFeeds, Bytes16 leads, Bytes16 trails) {
  Bytes16 here, next, afterNext;
  std::memcpy(&here, at, 16);
  std::memcpy(&next, at + 1, 16);
  std::memcpy(&afterNext, at + 2, 16);
  return (here == lineFeeds) & ~((next == leads) & (afterNext == trails));
}

inline bool Any(Bytes16 flags) {
  uint64_t halves[2];
  std::memcpy(halves, &flags, 16);
  return (halves[0] | halves[1]) != 0;
}
#endif

}  // namespace line_run

// The position of the first LF in bytes[from, count) that does not begin a line whose first two
// bytes are lead and trail, or count when there is none. An LF among the last two bytes ends
// the search as well, since what follows it lies beyond the chunk. Lines that begin with control
// bytes end the run, so the caller sees every line whose text might begin otherwise.
inline int32_t EndOfLineRun(const char* bytes, int32_t from, int32_t count, unsigned char lead,
                            unsigned char trail) {
  int32_t i = from;
#if defined(__GNUC__)
  using line_run::Any;
  using line_run::Bytes16;
  using line_run::RunEnds;
  const Bytes16 zeros = {};
  const Bytes16 lineFeeds = zeros + '\n';
  const Bytes16 leads = zeros + lead;
  const Bytes16 trails = zeros + trail;
  // 64 bytes a step while the lines run on, then 16; every view stays inside the chunk. The
  // step that holds the end leaves the rest to the byte walk below.
  for (; i + 66 <= count; i += 64) {
    Bytes16 ends = RunEnds(bytes + i, lineFeeds, leads, trails) |
                   RunEnds(bytes + i + 16, lineFeeds, leads, trails) |
                   RunEnds(bytes + i + 32, lineFeeds, leads, trails) |
                   RunEnds(bytes + i + 48, lineFeeds, leads, trails);
    if (Any(ends)) break;
  }
  for (; i + 18 <= count; i += 16) {
    if (Any(RunEnds(bytes + i, lineFeeds, leads, trails))) break;
  }
#endif
  for (;;) {
    const void* found = std::memchr(bytes + i, '\n', static_cast<size_t>(count - i));
    if (found == nullptr) return count;
    i = static_cast<int32_t>(static_cast<const char*>(found) - bytes);
    if (i + 2 >= count || static_cast<unsigned char>(bytes[i + 1]) != lead ||
        static_cast<unsigned char>(bytes[i + 2]) != trail) {
      return i;
    }
    i += 1;
  }
}
