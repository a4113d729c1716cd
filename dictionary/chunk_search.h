// Searches through a chunk of the dictionary file, many bytes at a time: the readers find where
// the bytes they only collect or skip end, instead of looking at them one by one.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace chunk_search {

#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define HANABOE_CHUNK_SEARCH_VECTORS 1
// GCC's and Clang's vector extensions: 16 bytes compared at once on any processor.
typedef unsigned char Bytes16 __attribute__((vector_size(16)));

inline Bytes16 Load16(const char* at) {
  Bytes16 bytes;
  std::memcpy(&bytes, at, 16);
  return bytes;
}

// The top bit of each of 8 bytes in memory order, the first byte's the lowest: each byte's top
// bit moves to bit 56 plus the byte's place by one multiplication, and no two meet.
inline unsigned TopBitsOf(uint64_t eightBytes) {
  return static_cast<unsigned>(((eightBytes & 0x8080808080808080u) >> 7) * 0x0102040810204080u >>
                               56);
}

// One bit per marked byte of the 16 (each 0 or 0xFF), the first byte's the lowest.
inline unsigned MarkBits(Bytes16 marks) {
#if defined(__SSE2__)
  typedef char Chars16 __attribute__((vector_size(16)));
  return static_cast<unsigned>(__builtin_ia32_pmovmskb128(reinterpret_cast<Chars16>(marks)));
#else
  uint64_t halves[2];
  std::memcpy(halves, &marks, 16);
  return TopBitsOf(halves[0]) | TopBitsOf(halves[1]) << 8;
#endif
}

// The position of the first marked byte of the 16, or 16 when none is.
inline int FirstMarked(Bytes16 marks) { return __builtin_ctz(MarkBits(marks) | 0x10000u); }

// Marks each LF among the 16 bytes at `at` that is not followed by lead and trail.
inline Bytes16 RunEnds(const char* at, unsigned char lead, unsigned char trail) {
  return (Load16(at) == '\n') & ~((Load16(at + 1) == lead) & (Load16(at + 2) == trail));
}

inline bool Any(Bytes16 marks) { return MarkBits(marks) != 0; }

#if defined(__x86_64__) && !defined(__AVX2__)
#define HANABOE_CHUNK_SEARCH_AVX2 1
// 32 bytes compared at once, for processors that have AVX2. The build's baseline does not, so
// the functions that use them are chosen when the program runs (HasAvx2).
typedef unsigned char Bytes32 __attribute__((vector_size(32)));

__attribute__((target("avx2"))) inline Bytes32 Load32(const char* at) {
  Bytes32 bytes;
  std::memcpy(&bytes, at, 32);
  return bytes;
}

// One bit for each LF among the 32 bytes at `at` that is not followed by lead and trail.
__attribute__((target("avx2"))) inline unsigned RunEndBits32(const char* at, unsigned char lead,
                                                            unsigned char trail) {
  typedef char Chars32 __attribute__((vector_size(32)));
  const Bytes32 ends =
      (Load32(at) == '\n') & ~((Load32(at + 1) == lead) & (Load32(at + 2) == trail));
  return static_cast<unsigned>(__builtin_ia32_pmovmskb256(reinterpret_cast<Chars32>(ends)));
}

inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif
#endif

}  // namespace chunk_search

// How many bytes at the start of bytes[0, count) are above 0x20: a key's bytes, up to its
// space, a control byte or the line's end.
inline int KeyBytesAtStart(const char* bytes, int count) {
  int n = 0;
#if HANABOE_CHUNK_SEARCH_VECTORS
  using chunk_search::Load16;
  for (; n + 16 <= count; n += 16) {
    int plain = chunk_search::FirstMarked(Load16(bytes + n) <= 0x20);
    if (plain < 16) return n + plain;
  }
#endif
  while (n < count && static_cast<unsigned char>(bytes[n]) > 0x20) ++n;
  return n;
}

// 32 bytes at once, for the block loader, whose views of 32 find where nearly every key and
// field of the file ends: one bit per byte, the first byte's the lowest. Here the bytes that
// may end a key, 0x20 and below.
inline unsigned KeyEndMarks32(const char* bytes) {
#if HANABOE_CHUNK_SEARCH_VECTORS
  using chunk_search::Load16;
  using chunk_search::MarkBits;
  return MarkBits(Load16(bytes) <= 0x20) | MarkBits(Load16(bytes + 16) <= 0x20) << 16;
#else
  unsigned marks = 0;
  for (int k = 0; k < 32; ++k) {
    if (static_cast<unsigned char>(bytes[k]) <= 0x20) marks |= 1u << k;
  }
  return marks;
#endif
}

// The control bytes (below 0x20) and the slashes among 32 bytes, marked the same way; a
// candidate's text ends at either.
struct FieldMarks {
  unsigned controls;
  unsigned slashes;

  FieldMarks& operator>>=(int n) {
    controls >>= n;
    slashes >>= n;
    return *this;
  }
};

inline FieldMarks FieldMarks32(const char* bytes) {
#if HANABOE_CHUNK_SEARCH_VECTORS
  using chunk_search::Load16;
  using chunk_search::MarkBits;
  const auto low = Load16(bytes);
  const auto high = Load16(bytes + 16);
  return {MarkBits(low < 0x20) | MarkBits(high < 0x20) << 16,
          MarkBits(low == '/') | MarkBits(high == '/') << 16};
#else
  FieldMarks marks = {0, 0};
  for (int k = 0; k < 32; ++k) {
    auto byte = static_cast<unsigned char>(bytes[k]);
    if (byte < 0x20) marks.controls |= 1u << k;
    if (byte == '/') marks.slashes |= 1u << k;
  }
  return marks;
#endif
}

// The marks of the 32 bytes from at on, in a buffer of at least 32 bytes that ends at end, at
// before end. Where fewer than 32 are left, the buffer's last 32 are looked at instead and the
// marks moved down: those of the bytes past the end are 0.
template <auto Marks32>
inline auto MarksFrom(const char* at, const char* end) {
  const auto left = static_cast<int>(end - at);
  if (left >= 32) return Marks32(at);
  auto marks = Marks32(end - 32);
  marks >>= 32 - left;
  return marks;
}

// How many bytes at the start of bytes[0, count) belong to a candidate's text: those of 0x20
// and above other than the slash, up to the slash, a control byte or the line's end.
inline int CandidateBytesAtStart(const char* bytes, int count) {
  int n = 0;
  for (; n + 32 <= count; n += 32) {
    const FieldMarks marks = FieldMarks32(bytes + n);
    if (unsigned ends = marks.controls | marks.slashes) return n + std::countr_zero(ends);
  }
  while (n < count) {
    auto byte = static_cast<unsigned char>(bytes[n]);
    if (byte < 0x20 || byte == '/') break;
    ++n;
  }
  return n;
}

// Runs of lines that begin alike. The file's readings stand sorted, so nearly every line begins
// with the same two bytes, the first character of its letter, as the line before it; a reader
// that has no use for such lines passes a whole run in one search.
//
// EndOfLineRun(bytes, from, count, lead, trail): the position of the first LF in
// bytes[from, count) that does not begin a line whose first two bytes are lead and trail, or
// count when there is none. An LF among the last two bytes ends the search as well, since what
// follows it lies beyond the chunk. Lines that begin with control bytes end the run, so the
// caller sees every line whose text might begin otherwise.
namespace chunk_search {

// An LF among the chunk's last two bytes, at i or after, ends a search too: what follows it lies
// beyond the chunk. Its position, or count.
inline int32_t LineFeedAmongLastTwo(const char* bytes, int32_t i, int32_t count) {
  for (int32_t last = i > count - 2 ? i : count - 2; last < count; ++last) {
    if (bytes[last] == '\n') return last;
  }
  return count;
}

// The search 16 bytes at a time, as any processor does it.
inline int32_t EndOfLineRunBy16(const char* bytes, int32_t from, int32_t count,
                                unsigned char lead, unsigned char trail) {
  int32_t i = from;
#if HANABOE_CHUNK_SEARCH_VECTORS
  // 64 bytes a step while the lines run on, then 16; every view stays inside the chunk.
  for (; i + 66 <= count; i += 64) {
    if (MarkBits(RunEnds(bytes + i, lead, trail) | RunEnds(bytes + i + 16, lead, trail) |
                 RunEnds(bytes + i + 32, lead, trail) | RunEnds(bytes + i + 48, lead, trail)) != 0) {
      break;
    }
  }
  for (; i + 18 <= count; i += 16) {
    if (unsigned ends = MarkBits(RunEnds(bytes + i, lead, trail))) return i + __builtin_ctz(ends);
  }
  if (count - from >= 18) {
    // The rest, by one more view that ends with the chunk and so begins before i; the LFs before
    // i are behind the search. An LF among the last two bytes ends it.
    const int32_t at = count - 18;
    const unsigned ends = MarkBits(RunEnds(bytes + at, lead, trail)) >> (i - at);
    if (ends != 0) return i + __builtin_ctz(ends);
    return LineFeedAmongLastTwo(bytes, i, count);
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

#if HANABOE_CHUNK_SEARCH_AVX2
// The search 32 bytes at a time, 64 a step while the lines run on; a span too short for one
// view goes to the search by 16.
__attribute__((target("avx2"))) inline int32_t EndOfLineRunBy32(const char* bytes, int32_t from,
                                                               int32_t count, unsigned char lead,
                                                               unsigned char trail) {
  int32_t i = from;
  for (; i + 66 <= count; i += 64) {
    if ((RunEndBits32(bytes + i, lead, trail) | RunEndBits32(bytes + i + 32, lead, trail)) != 0) {
      break;
    }
  }
  for (; i + 34 <= count; i += 32) {
    if (unsigned ends = RunEndBits32(bytes + i, lead, trail)) return i + __builtin_ctz(ends);
  }
  if (count - from < 34) return EndOfLineRunBy16(bytes, i, count, lead, trail);
  // The rest, as in the search by 16: one more view that ends with the chunk, the LFs before i
  // shifted out, then the last two bytes.
  const int32_t at = count - 34;
  const uint64_t ends = static_cast<uint64_t>(RunEndBits32(bytes + at, lead, trail)) >> (i - at);
  if (ends != 0) return i + __builtin_ctzll(ends);
  return LineFeedAmongLastTwo(bytes, i, count);
}
#endif

}  // namespace chunk_search

inline int32_t EndOfLineRun(const char* bytes, int32_t from, int32_t count, unsigned char lead,
                            unsigned char trail) {
#if HANABOE_CHUNK_SEARCH_AVX2
  if (chunk_search::HasAvx2()) {
    return chunk_search::EndOfLineRunBy32(bytes, from, count, lead, trail);
  }
#endif
  return chunk_search::EndOfLineRunBy16(bytes, from, count, lead, trail);
}
