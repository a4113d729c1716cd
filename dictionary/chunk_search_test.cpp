#include "dictionary/line_run.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The definition, byte by byte.
int32_t EndOfLineRunByBytes(const std::string& bytes, int32_t from, int32_t count) {
  for (int32_t i = from; i < count; ++i) {
    if (bytes[i] != '\n') continue;
    if (i + 2 >= count || bytes[i + 1] != '\x82' || bytes[i + 2] != '\xA9') return i;
  }
  return count;
}

// Chunks of bytes that are mostly lines of か (0x82 0xA9), with the bytes that may end a run
// (another trail, a lone lead, control bytes, LF at the end) mixed in; every start and length.
TEST(LineRunTest, FindsTheSameEndAsAByteWalkFromEveryStartAndLength) {
  std::mt19937 random(7);
  const char alphabet[] = {'\n', '\x82', '\xA9', '\xAA', 'a', '/', '\r', '\t'};
  for (int round = 0; round < 40; ++round) {
    std::string bytes;
    while (bytes.size() < 300) {
      if (random() % 8 == 0) {
        bytes += alphabet[random() % sizeof alphabet];
      } else {
        bytes += "\n\x82\xA9" + std::string(random() % 30, 'x');
      }
    }
    for (int32_t count = 0; count <= static_cast<int32_t>(bytes.size()); count += 1 + round % 5) {
      for (int32_t from = 0; from <= count; from += 1 + round % 3) {
        ASSERT_EQ(EndOfLineRun(bytes.data(), from, count, 0x82, 0xA9),
                  EndOfLineRunByBytes(bytes, from, count))
            << "round " << round << " from " << from << " count " << count;
      }
    }
  }
}

}  // namespace
