// Limits and tests of the dictionary format shared by the reader and the writers.
#pragma once

#include <cstdint>

constexpr int kIoBufferBytes = 512;
constexpr int kMaxKeyBytes = 255;        // a reading, and so KeyScratch without its NUL
constexpr int kMaxCandidateBytes = 255;  // a candidate, and so CandidateScratch without its NUL
constexpr int64_t kMaxFileBytes = INT32_MAX;  // offsets are signed 32-bit: files below 2 GiB

// The letter number (0 to 82) of a key whose first character is a hiragana, 0x82 0x9F to
// 0x82 0xF1; otherwise -1. The key is NUL-terminated, so a one-byte key stops at its NUL.
inline int LetterOfKey(const char* key) {
  auto lead = static_cast<unsigned char>(key[0]);
  if (lead != 0x82) return -1;
  auto trail = static_cast<unsigned char>(key[1]);
  return trail >= 0x9F && trail <= 0xF1 ? trail - 0x9F : -1;
}
