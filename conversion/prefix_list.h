// The readings a conversion tries, longest first, each with the segments it covers.
#pragma once

#include <cstdint>

#include "foundation/ring_list.h"

class RomajiComposer;

class ReadingPrefix : public RingNode {
 public:
  ReadingPrefix(char* reading, int32_t span) : reading(reading), span(span) {}
  ~ReadingPrefix() override;

  char* reading;  // owned; e.g. "かんj" for typed kanji with span 2
  int32_t span;   // segments covered, counted from the first
};

class PrefixList : public RingList {
 public:
  // Rebuilds the 2n - 1 prefixes of a composition of n segments, in descending byte order:
  // かんじ (3), かんj (2), かん (2), かn (1), か (1) for typed kanji.
  void Build(RomajiComposer& composition);

  int32_t cursor = 0;  // position from the head of the next prefix the walk takes
};
