// The romaji composer: kana segments with the romaji typed for them, pending romaji that forms
// no segment yet, and the display transform that shows them another way. The program's one
// composition (conversion/composition.h) is a RomajiComposer with a kana-kanji conversion over
// its segments; the composer itself knows nothing of the conversion.
//
// Every text operation takes the destination's capacity in bytes as its last parameter and
// writes the longest prefix that fits with its NUL, cut at a character boundary (never half
// a double-byte character); nothing is appended after a cut.
#pragma once

#include "foundation/ring_list.h"

class KanaSegment : public RingNode {
 public:
  char romaji[10] = {};  // as typed, 1 to 3 characters: "kya" for きゃ, "n" for ん from nn
  char kana[10] = {};    // Shift-JIS, one or two characters: "きゃ"
};

// What Transform produces.
enum class TransformMode : int {
  None = 0,        // nothing; the composition shows normally
  Hiragana = 1,    // kana of all segments, then the pending romaji
  Katakana = 2,    // the same through ToKatakana
  HalfKana = 3,    // the same through ToHalfKana
  WideRomaji = 4,  // romaji of all segments and the pending romaji, through ToWideAscii
  Romaji = 5,      // the romaji as typed
};

class RomajiComposer : public RingList {
 public:
  // The romaji text (romaji of all segments plus the pending romaji) holds at most this many
  // bytes: AddChar refuses a character beyond it. Every kana, romaji and transformed text then
  // stays within 254 bytes.
  static constexpr int kMaxRomaji = 127;

  void AddChar(int character);
  int HasComposition();
  void KanaText(int skip, char* destination, int capacity);
  void RomajiText(char* destination, int capacity);
  int KanaLength();
  int Transform(char* destination, int capacity);

  // The edits of the typed text alone; the composition wraps each in the operation that also
  // ends its conversion (BackSpace, Clear, SetTransform).
  void DropLastTyped();  // the last pending character, else the last segment
  void ClearTyped();     // the pending romaji and every segment; the mode stays
  // Chooses the mode from a transform key and answers 1, or switches transforms off for any
  // other code and answers 0. A key pressed with nothing typed leaves no transform on.
  int ChooseTransform(int character);

  char pending[128] = {};  // romaji typed but not yet a segment: "ky" after typing k y
  TransformMode mode = TransformMode::None;  // the display transform in force
};
