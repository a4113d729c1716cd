#include "kana/romaji_composer.h"

#include <cstring>
#include <new>

#include "foundation/bounded_text.h"
#include "kana/conversion_tables.h"

namespace {

const char kN[] = "\x82\xf1";         // ん
const char kSmallTsu[] = "\x82\xc1";  // っ

char Lowered(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

KanaSegment* Head(const RomajiComposer& composition) {
  return composition.tail == nullptr ? nullptr : static_cast<KanaSegment*>(composition.tail->next);
}

// The segment after segment in typing order, or null after the last.
KanaSegment* After(const RomajiComposer& composition, const KanaSegment* segment) {
  return segment == composition.tail ? nullptr : static_cast<KanaSegment*>(segment->next);
}

// Bytes of the romaji text: the romaji of all segments plus the pending romaji.
int RomajiLength(const RomajiComposer& composition) {
  size_t length = std::strlen(composition.pending);
  for (KanaSegment* segment = Head(composition); segment != nullptr;
       segment = After(composition, segment)) {
    length += std::strlen(segment->romaji);
  }
  return static_cast<int>(length);
}

// Appends a segment of kana whose romaji is the first romajiLength pending characters as
// typed, and removes the first consumed characters from the pending romaji. Without memory for
// the segment nothing changes: the characters stay pending rather than being lost.
void TakeSegment(RomajiComposer& composition, int romajiLength, int consumed, const char* kana) {
  KanaSegment* segment = new (std::nothrow) KanaSegment;
  if (segment == nullptr) return;
  std::memcpy(segment->romaji, composition.pending, static_cast<size_t>(romajiLength));
  std::strcpy(segment->kana, kana);
  composition.Append(segment);
  char* rest = composition.pending + consumed;
  std::memmove(composition.pending, rest, std::strlen(rest) + 1);
}

}  // namespace

// A NUL is ignored: it would end the pending text at once and pass the doubled-letter rule as
// a segment with empty romaji. A character is refused once the romaji text holds kMaxRomaji
// bytes, which keeps the pending romaji within its buffer and every text of the composition
// within 254 bytes (no romaji byte gives more than two bytes of kana or of full-width text).
void RomajiComposer::AddChar(int character) {
  char byte = static_cast<char>(character & 0xFF);
  if (byte == 0) return;
  if (RomajiLength(*this) >= kMaxRomaji) return;
  size_t length = std::strlen(pending);
  pending[length] = byte;
  pending[length + 1] = 0;

  // Only the front is examined: an n followed by neither a vowel nor y is ん (nn gives one ん
  // with the romaji n), and a doubled letter gives っ.
  char first = Lowered(pending[0]);
  char second = Lowered(pending[1]);
  if (first == 'n') {
    if (second != 0 && std::strchr("aiueoy", second) == nullptr) {
      TakeSegment(*this, 1, second == 'n' ? 2 : 1, kN);
    }
  } else if (first == second) {
    TakeSegment(*this, 1, 1, kSmallTsu);
  }

  // Then the table, once: the romaji of the segment keeps the case it was typed in.
  char key[sizeof pending];
  std::strcpy(key, pending);
  int keyLength = 0;
  const char* value = nullptr;
  RomajiMatcher.input = UpperCaseAscii(key);
  RomajiMatcher.keyLength = &keyLength;
  RomajiMatcher.value = &value;
  if (RomajiMatcher.Match()) TakeSegment(*this, keyLength, keyLength, value);
}

int RomajiComposer::HasComposition() { return count > 0 || pending[0] != 0 ? 1 : 0; }

void RomajiComposer::DropLastTyped() {
  size_t length = std::strlen(pending);
  if (length > 0) {
    pending[length - 1] = 0;
  } else if (count > 0) {
    RemoveTail();
  }
}

void RomajiComposer::ClearTyped() {
  pending[0] = 0;
  Clear();
}

void RomajiComposer::KanaText(int skip, char* destination, int capacity) {
  if (destination == nullptr) return;
  BoundedText out(destination, capacity);
  int position = 0;
  for (KanaSegment* segment = Head(*this); segment != nullptr; segment = After(*this, segment)) {
    if (position++ >= skip) out.Append(segment->kana);
  }
  out.Append(pending);
}

void RomajiComposer::RomajiText(char* destination, int capacity) {
  if (destination == nullptr) return;
  BoundedText out(destination, capacity);
  for (KanaSegment* segment = Head(*this); segment != nullptr; segment = After(*this, segment)) {
    out.Append(segment->romaji);
  }
  out.Append(pending);
}

int RomajiComposer::KanaLength() {
  size_t length = 0;
  for (KanaSegment* segment = Head(*this); segment != nullptr; segment = After(*this, segment)) {
    length += std::strlen(segment->kana);
  }
  return static_cast<int>(length);
}

int RomajiComposer::ChooseTransform(int character) {
  switch (character & 0xFF) {
    case 21:  // Ctrl+U
      mode = TransformMode::Hiragana;
      break;
    case 9:  // Tab, Ctrl+I
      mode = TransformMode::Katakana;
      break;
    case 15:  // Ctrl+O: from full-width romaji on to romaji as typed, else half-width kana
      mode = mode == TransformMode::WideRomaji || mode == TransformMode::Romaji
                 ? TransformMode::Romaji
                 : TransformMode::HalfKana;
      break;
    case 16:  // Ctrl+P
      mode = TransformMode::WideRomaji;
      break;
    default:
      mode = TransformMode::None;
      return 0;
  }
  if (!HasComposition()) mode = TransformMode::None;
  return 1;
}

int RomajiComposer::Transform(char* destination, int capacity) {
  if (destination == nullptr) return 0;
  // Within kMaxRomaji every source text fits here whole.
  char source[256];
  switch (mode) {
    case TransformMode::Hiragana:
      KanaText(0, destination, capacity);
      return 1;
    case TransformMode::Katakana:
      KanaText(0, source, sizeof source);
      ToKatakana(source, destination, capacity);
      return 1;
    case TransformMode::HalfKana:
      KanaText(0, source, sizeof source);
      ToHalfKana(source, destination, capacity);
      return 1;
    case TransformMode::WideRomaji:
      RomajiText(source, sizeof source);
      ToWideAscii(source, destination, capacity);
      return 1;
    case TransformMode::Romaji:
      RomajiText(destination, capacity);
      return 1;
    case TransformMode::None:
      break;
  }
  return 0;
}
