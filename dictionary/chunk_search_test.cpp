#include "dictionary/chunk_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The definitions, byte by byte.
int32_t EndOfLineRunByBytes(const std::string& bytes, int32_t from, int32_t count) {
  for (int32_t i = from; i < count; ++i) {
    if (bytes[i] != '\n') continue;
    if (i + 2 >= count || bytes[i + 1] != '\x82' || bytes[i + 2] != '\xA9') return i;
  }
  return count;
}

int KeyBytesByBytes(const std::string& bytes, int from, int count) {
  int n = from;
  while (n < count && static_cast<unsigned char>(bytes[n]) > 0x20) ++n;
  return n - from;
}

int CandidateBytesByBytes(const std::string& bytes, int from, int count) {
  int n = from;
  while (n < count && static_cast<unsigned char>(bytes[n]) >= 0x20 && bytes[n] != '/') ++n;
  return n - from;
}

// Bytes that are mostly lines of か (0x82 0xA9) with short keys and candidates, and the bytes
// that end a search mixed in: another trail, control bytes, spaces, slashes, LF.
std::string Sample(std::mt19937& random) {
  const char alphabet[] = {'\n', '\x82', '\xA9', '\xAA', 'a', '/', '\r', '\t', ' ', '\x1F', '\x21'};
  std::string bytes;
  while (bytes.size() < 300) {
    if (random() % 8 == 0) {
      bytes += alphabet[random() % sizeof alphabet];
    } else {
      bytes += "\n\x82\xA9" + std::string(random() % 30, random() % 2 == 0 ? 'x' : '\x88');
    }
  }
  return bytes;
}

// Every search against its definition, from every start and for every length of the chunk.
TEST(ChunkSearchTest, EachSearchEndsWhereAByteWalkDoes) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    const std::string bytes = Sample(random);
    for (int32_t count = 0; count <= static_cast<int32_t>(bytes.size()); count += 1 + round % 5) {
      for (int32_t from = 0; from <= count; from += 1 + round % 3) {
        const char* at = bytes.data() + from;
        const int32_t end = EndOfLineRunByBytes(bytes, from, count);
        ASSERT_EQ(EndOfLineRun(bytes.data(), from, count, 0x82, 0xA9), end)
            << "round " << round << " from " << from << " count " << count;
        ASSERT_EQ(chunk_search::EndOfLineRunBy16(bytes.data(), from, count, 0x82, 0xA9), end)
            << "round " << round << " from " << from << " count " << count;
#if HANABOE_CHUNK_SEARCH_AVX2
        if (chunk_search::HasAvx2()) {
          ASSERT_EQ(chunk_search::EndOfLineRunBy32(bytes.data(), from, count, 0x82, 0xA9), end)
              << "round " << round << " from " << from << " count " << count;
        }
#endif
        ASSERT_EQ(KeyBytesAtStart(at, count - from), KeyBytesByBytes(bytes, from, count))
            << "round " << round << " from " << from << " count " << count;
        ASSERT_EQ(CandidateBytesAtStart(at, count - from),
                  CandidateBytesByBytes(bytes, from, count))
            << "round " << round << " from " << from << " count " << count;
      }
    }
  }
}

#if HANABOE_CHUNK_SEARCH_VECTORS
// The gathering that stands in for the processor's own where it has none.
TEST(ChunkSearchTest, TopBitsComeInMemoryOrder) {
  struct Case {
    unsigned char bytes[8];
    unsigned bits;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, 0x00},
      {{0xFF, 0, 0, 0, 0, 0, 0, 0}, 0x01},
      {{0, 0, 0, 0, 0, 0, 0, 0xFF}, 0x80},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFF},
      {{0, 0xFF, 0, 0xFF, 0xFF, 0, 0, 0x80}, 0x9A},
      {{0x7F, 0x80, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F}, 0x02},
  };
  for (const Case& c : cases) {
    uint64_t word;
    std::memcpy(&word, c.bytes, 8);
    EXPECT_EQ(chunk_search::TopBitsOf(word), c.bits);
  }
  // And the vector compare's marks, gathered either way, agree.
  std::mt19937 random(3);
  for (int round = 0; round < 200; ++round) {
    char bytes[16];
    for (char& byte : bytes) byte = random() % 3 == 0 ? '/' : 'x';
    chunk_search::Bytes16 marks = chunk_search::Load16(bytes) == '/';
    uint64_t halves[2];
    std::memcpy(halves, &marks, 16);
    EXPECT_EQ(chunk_search::MarkBits(marks),
              chunk_search::TopBitsOf(halves[0]) | chunk_search::TopBitsOf(halves[1]) << 8);
  }
}
#endif

}  // namespace
