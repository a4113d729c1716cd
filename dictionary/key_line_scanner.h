// What a line of the dictionary file is, taken byte by byte. The letter index and the block
// loader both read their lines through it, so they agree on which lines are reading lines and
// where each one starts.
//
// A line ends with LF; every other byte below 0x20 stands outside the text of any line. A
// line's text begins at its first byte of 0x20 or above, its start; its key is the text up to
// the first space. The key is collected in KeyScratch (unless TakeWholeKey takes it where it
// stands); a key longer than kMaxKeyBytes, or one that does not begin with a hiragana, makes
// the line no reading line. A line without a space has no key at all. Bytes are taken one at a
// time, which is safe for double-byte Shift-JIS because no trail byte (0x40 and above) is LF, a
// control byte or a space.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "dictionary/chunk_search.h"
#include "dictionary/dictionary_buffers.h"
#include "dictionary/dictionary_format.h"

class KeyLineScanner {
 public:
  // What a byte is to its line.
  enum Role {
    kLineEnd,  // LF
    kOutside,  // another byte below 0x20
    kKeyByte,  // a byte of the key, the first byte of the text included
    kKeyEnd,   // the space after the key: key, keyLength, keyLetter and lineStart describe it
    kRest,     // a byte after the key's space, up to the line's end: the candidate field
  };

  Role Take(unsigned char byte, int32_t offset) {
    if (byte == '\n') {
      state = kAtLineStart;
      return kLineEnd;
    }
    if (byte < 0x20) return kOutside;
    switch (state) {
      case kAtLineStart:
        state = kInKey;
        lineStart = offset;
        KeyScratch[0] = static_cast<char>(byte);
        keyLength = 1;
        keyTooLong = false;
        return kKeyByte;
      case kInKey:
        if (byte == ' ') {
          state = kInRest;
          KeyScratch[keyLength] = 0;
          keyLetter = keyTooLong ? -1 : LetterOfKey(KeyScratch);
          return kKeyEnd;
        }
        if (keyLength < kMaxKeyBytes) {
          KeyScratch[keyLength++] = static_cast<char>(byte);
        } else {
          keyTooLong = true;
        }
        return kKeyByte;
      case kInRest:
        break;
    }
    return kRest;
  }

  // Takes the key bytes that begin bytes[0, count), as Take would one by one: those above
  // 0x20, up to the first space, control byte or LF. Answers how many; 0 outside a key.
  int TakeKeyRun(const char* bytes, int count) {
    if (state != kInKey) return 0;
    int n = KeyBytesAtStart(bytes, count);
    int kept = n < kMaxKeyBytes - keyLength ? n : kMaxKeyBytes - keyLength;
    if (kept < n) keyTooLong = true;
    std::memcpy(KeyScratch + keyLength, bytes, static_cast<size_t>(kept));
    keyLength += kept;
    return n;
  }

  // At a line's start, takes the line's key and the space after it when both lie in
  // bytes[0, count), offset being bytes[0]'s, and the key is at most kMaxKeyBytes bytes above
  // 0x20: the same as Take would byte by byte, up to the kKeyEnd, except that the key is not
  // collected in KeyScratch, since it stands in bytes. bytes lie in a buffer of at least 32
  // bytes that ends at bufferEnd, all of which may be read. Answers the key's length, which
  // lineStart, keyLength and keyLetter then describe; 0, having taken nothing, for any other
  // line, which Take then takes byte by byte.
  int TakeWholeKey(const char* bytes, int count, const char* bufferEnd, int32_t offset) {
    if (state != kAtLineStart || count == 0) return 0;
    // The marks of bytes past count belong to no line of this chunk: only an end before count
    // counts.
    const unsigned ends = MarksFrom<KeyEndMarks32>(bytes, bufferEnd);
    const int n = ends != 0 ? std::countr_zero(ends) : KeyBytesAtStart(bytes, count);
    if (n == 0 || n >= count || bytes[n] != ' ' || n > kMaxKeyBytes) return 0;
    state = kInRest;
    lineStart = offset;
    keyLength = n;
    keyTooLong = false;
    // The space is no second byte of a hiragana: it ends a one-byte key as the NUL would.
    keyLetter = LetterOfKey(bytes);
    return n;
  }

  // Whether the bytes up to the next LF are the rest of a line, which a reader that has no use
  // for them may pass over, feeding the LF.
  bool InRest() const { return state == kInRest; }
  // Gives up the current line: its remaining bytes up to the LF count as its rest, and its key
  // stays incomplete. For a reader that can tell from the key's first bytes that the line is of
  // no use to it.
  void GiveUpLine() { state = kInRest; }

  int32_t lineStart = 0;  // offset of the current line's first byte of 0x20 or above
  int keyLength = 0;      // bytes of the key in KeyScratch
  int keyLetter = -1;     // from kKeyEnd on: the key's letter, or -1 for no reading line

 private:
  enum { kAtLineStart, kInKey, kInRest } state = kAtLineStart;
  bool keyTooLong = false;
};
