// The text being typed and not yet committed: kana segments with the romaji typed for them,
// pending romaji that forms no segment yet, and the state of a kana-kanji conversion over the
// segments. Exactly one exists: TheComposition.
//
// Every text operation takes the destination's capacity in bytes as its last parameter and
// writes the longest prefix that fits with its NUL, cut at a character boundary (never half
// a double-byte character); nothing is appended after a cut.
#pragma once

#include <cstdint>

#include "conversion/prefix_list.h"
#include "foundation/ring_list.h"

class Dictionary;
class DictEntry;
class Candidate;

class KanaSegment : public RingNode {
 public:
  char romaji[10] = {};  // as typed, 1 to 3 characters: "kya" for きゃ, "n" for ん from nn
  char kana[10] = {};    // Shift-JIS, one or two characters: "きゃ"
};

// What Composition::Transform produces.
enum class TransformMode : int {
  None = 0,        // nothing; the composition shows normally
  Hiragana = 1,    // kana of all segments, then the pending romaji
  Katakana = 2,    // the same through ToKatakana
  HalfKana = 3,    // the same through ToHalfKana
  WideRomaji = 4,  // romaji of all segments and the pending romaji, through ToWideAscii
  Romaji = 5,      // the romaji as typed
};

class Composition : public RingList {
 public:
  // The romaji text (romaji of all segments plus the pending romaji) holds at most this many
  // bytes: AddChar refuses a character beyond it. Every kana, romaji and transformed text then
  // stays within 254 bytes.
  static constexpr int kMaxRomaji = 127;

  Composition() = default;
  ~Composition() override = default;  // the prefixes go first (member), then the segments

  // Composer and transforms.
  void AddChar(int character);
  int HasComposition();
  void BackSpace();
  void Clear();
  void KanaText(int skip, char* destination, int capacity);
  void RomajiText(char* destination, int capacity);
  int KanaLength();
  void SetTransform(int character);
  int Transform(char* destination, int capacity);
  void CommitTransform(char* destination, int capacity);

  // Conversion.
  void SetDictionary(Dictionary* dictionary);
  int HasCandidate();
  int NextCandidate();
  void PrevCandidate();
  void WidenSpan();
  void ResetCandidateWalk();
  void CancelConversion();
  void LearnCandidate();
  int RegisterWord(const char* word);
  void CommitAll(char* destination, int capacity);
  void CommitCandidate(char* destination, int capacity);
  void CommitFirstSegment(char* destination, int capacity);
  int StartConversion();
  int LoadFirstLetter();
  int FindNextEntry(int32_t position);
  int AdvanceWalk();
  void FirstSegmentKana(char* destination, int capacity);
  void CandidateText(char* destination, int capacity);
  void ResultText(char* destination, int capacity);

  // The composition line; a negative width counts as 0.
  void Render(char* destination, int width, int capacity);

  char pending[128] = {};  // romaji typed but not yet a segment: "ky" after typing k y

  Dictionary* dictionary = nullptr;  // searched, not owned; null until one is opened
  PrefixList prefixes;               // the readings to try in the current conversion
  int32_t span = 0;                  // segments the prefix tried last covers
  int32_t entryIndex = 0;            // walk position counted from the block's end; -1 exhausted
  DictEntry* entry = nullptr;        // entry whose candidates are offered; in the loaded block
  uint32_t ordinal = 0;              // candidates of the entry taken; the current is the ordinal-th
  Candidate* candidate = nullptr;    // current candidate; a conversion shows exactly when set

  TransformMode mode = TransformMode::None;  // the display transform in force
};

extern Composition TheComposition;
