#include "foundation/bounded_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct CutCase {
  int capacity;
  const char* pieces[3];
  const char* expected;
};

// "\x82\xa9" is か, "\x82\xf1" is ん.
const CutCase kCuts[] = {
    {16, {"ab", "\x82\xa9", "c"}, "ab\x82\xa9" "c"},
    {5, {"ab", "\x82\xa9", "c"}, "ab\x82\xa9"},     // c does not fit: 5 bytes and the NUL
    {4, {"ab", "\x82\xa9", "c"}, "ab"},             // half of か would fit: never written
    {5, {"\x82\xa9", "x", "\x82\xf1"}, "\x82\xa9x"},
    {5, {"a", "\x82\xa9\x82\xf1", "b"}, "a\x82\xa9"},  // cut inside a piece at a boundary
    {1, {"a", "b", nullptr}, ""},
};

TEST(BoundedTextTest, KeepsTheLongestPrefixCutAtACharacterBoundary) {
  for (const CutCase& c : kCuts) {
    char buffer[32];
    std::memset(buffer, 'Z', sizeof buffer);
    BoundedText text(buffer, c.capacity);
    for (const char* piece : c.pieces) {
      if (piece != nullptr) text.Append(piece);
    }
    EXPECT_EQ(std::string(buffer), c.expected) << "capacity " << c.capacity;
    EXPECT_EQ(buffer[c.capacity], 'Z') << "wrote past capacity " << c.capacity;
  }
}

TEST(BoundedTextTest, NothingIsAppendedAfterACut) {
  char buffer[4];
  BoundedText text(buffer, sizeof buffer);
  text.Append("\x82\xa9\x82\xa9");  // only one か fits
  text.Append("a");                 // would fit, but comes after the cut
  EXPECT_EQ(std::string(buffer), "\x82\xa9");
  EXPECT_TRUE(text.WasCut());
}

TEST(BoundedTextTest, ALoneLeadByteAtTheEndOfAPieceIsOneCharacter) {
  char buffer[8];
  BoundedText text(buffer, sizeof buffer);
  text.Append("a\x82");
  EXPECT_EQ(std::string(buffer), "a\x82");
  EXPECT_FALSE(text.WasCut());
}

TEST(BoundedTextTest, ZeroCapacityWritesNothing) {
  char buffer[1] = {'Z'};
  BoundedText text(buffer, 0);
  text.Append("a");
  EXPECT_EQ(buffer[0], 'Z');
}

}  // namespace
