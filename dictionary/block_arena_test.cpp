#include "dictionary/block_arena.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"

namespace {

// Where a piece lies: the number of the arena's chunk, counted as the arena moves on to new
// ones, and the place in it. A piece outside the current chunk starts the next one; the first
// piece of a chunk lies right after the chunk's link.
class Places {
 public:
  std::pair<int, ptrdiff_t> Of(const void* piece) {
    const auto* at = static_cast<const char*>(piece);
    if (base == nullptr || at < base || at >= base + BlockArena::kChunkBytes) {
      base = at - sizeof(char*);
      chunk += 1;
    }
    return {chunk, at - base};
  }
  int chunk = -1;

 private:
  const char* base = nullptr;
};

// A node made with its text in one step lies where the text's copy and then the node would lie,
// over several chunks, and every text stays whole: also the short ones copied 32 bytes at a
// time, up to a chunk's end and from the very end of their buffer, which ASan watches.
TEST(BlockArenaTest, ANodeWithItsTextLiesWhereTheTextThenTheNodeWould) {
  BlockArena oneStep, twoSteps;
  Places onePlaces, twoPlaces;
  std::mt19937 random(3);
  std::vector<std::pair<const char*, std::string>> texts;
  for (int i = 0; i < 6000; ++i) {
    const int length = random() % 16 == 0 ? 33 + random() % 220 : 1 + random() % 40;
    const bool atBufferEnd = random() % 2 == 0;
    std::vector<char> buffer(length + (atBufferEnd ? 0 : 40));
    for (char& byte : buffer) byte = static_cast<char>('a' + random() % 26);
    const auto readable = static_cast<int>(buffer.size());
    const std::string text(buffer.data(), length);

    const void* node;
    const char* copy;
    size_t size, alignment;
    if (i % 3 == 0) {
      auto* entry = oneStep.NewWithText<DictEntry>(buffer.data(), length, readable, 0, 0);
      ASSERT_NE(entry, nullptr);
      node = entry;
      copy = entry->reading;
      size = sizeof(DictEntry);
      alignment = alignof(DictEntry);
    } else {
      auto* candidate = oneStep.NewWithText<Candidate>(buffer.data(), length, readable);
      ASSERT_NE(candidate, nullptr);
      node = candidate;
      copy = candidate->text;
      size = sizeof(Candidate);
      alignment = alignof(Candidate);
    }
    const char* twoStepCopy = twoSteps.CopyText(buffer.data(), length, readable);
    const void* twoStepNode = twoSteps.Allocate(size, alignment);
    ASSERT_EQ(onePlaces.Of(copy), twoPlaces.Of(twoStepCopy)) << i;
    ASSERT_EQ(onePlaces.Of(node), twoPlaces.Of(twoStepNode)) << i;
    texts.push_back({copy, text});
    texts.push_back({twoStepCopy, text});
  }
  EXPECT_GE(onePlaces.chunk, 3);
  for (const auto& [copy, text] : texts) ASSERT_EQ(copy, text);
}

}  // namespace
