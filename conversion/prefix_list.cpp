#include "conversion/prefix_list.h"

#include <cstring>
#include <new>

#include "foundation/bounded_text.h"
#include "kana/romaji_composer.h"

namespace {

int KanaBytes(const KanaSegment* segment) {
  return static_cast<int>(strnlen(segment->kana, sizeof segment->kana));
}

// Bytes of the kana of the first `segments` (at least 1) segments, at most `limit`; *last
// becomes the last of those segments.
int JoinedLength(RomajiComposer& composition, int segments, int limit, KanaSegment** last) {
  int length = 0;
  RingNode* node = composition.tail->next;
  for (int b = 1;; ++b, node = node->next) {
    auto* segment = static_cast<KanaSegment*>(node);
    length += KanaBytes(segment);
    if (b == segments) {
      *last = segment;
      break;
    }
  }
  return length < limit ? length : limit;
}

// Appends the prefix made of the first `length` bytes of text, followed by `extra` unless it
// is NUL. A prefix whose memory cannot be had is left out: the rest of the list stays in
// descending order, so the walk still works and only finds fewer readings.
void AppendPrefix(PrefixList& list, const char* text, int length, char extra, int32_t span) {
  int size = length + (extra != 0 ? 1 : 0);
  char* reading = new (std::nothrow) char[size + 1];
  if (reading == nullptr) return;
  std::memcpy(reading, text, static_cast<size_t>(length));
  if (extra != 0) reading[length] = extra;
  reading[size] = 0;
  auto* prefix = new (std::nothrow) ReadingPrefix(reading, span);
  if (prefix == nullptr) {
    delete[] reading;
    return;
  }
  list.Append(prefix);
}

}  // namespace

ReadingPrefix::~ReadingPrefix() { delete[] reading; }

void PrefixList::Build(RomajiComposer& composition) {
  // Holds the kana of all segments joined; every prefix is a leading part of it plus at most
  // one romaji letter, which goes straight into the prefix's own copy.
  int capacity = composition.KanaLength() + 10;
  char* scratch = new (std::nothrow) char[capacity];
  Clear();
  cursor = 0;
  if (scratch == nullptr) return;  // no prefixes: the conversion finds nothing

  BoundedText joined(scratch, capacity);
  int n = composition.count;
  RingNode* node = n > 0 ? composition.tail->next : nullptr;
  for (int b = 0; b < n; ++b, node = node->next) {
    auto* segment = static_cast<KanaSegment*>(node);
    joined.Append(segment->kana, KanaBytes(segment));
  }

  // For b from n down to 1: the okurigana variant (the kana of b segments and the first
  // romaji letter typed for segment b + 1), then the kana of b segments alone.
  char next = 0;
  for (int b = n; b >= 1; --b) {
    KanaSegment* last = nullptr;
    int length = JoinedLength(composition, b, joined.Length(), &last);
    if (next != 0) AppendPrefix(*this, scratch, length, next, b);
    AppendPrefix(*this, scratch, length, 0, b);
    next = last->romaji[0];
  }
  delete[] scratch;
}
