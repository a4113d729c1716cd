/*
 * Thins full marks in place, reading each even slot before overwriting it.
 */
#include "dictionary/entry_marks.h"

void EntryMarks::Thin() {
  for (int k = 0; k < kMostMarks / 2; ++k) marks[k] = marks[2 * k];
  count = kMostMarks / 2;
  stride *= 2;
}
