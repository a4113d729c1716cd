// The composition line: the text the input box shows after its own line. Kana and pending
// romaji with the end mark "_", a transformed reading, the current candidate followed by the
// kana after its span, or, from an entry's third candidate on, the page of the entry's
// candidates that holds the current one: " 漢字 感じ(幹事)監事 莞爾 ".
//
// The result is the longest prefix of that text that fits the destination's capacity with
// its NUL, cut at a character boundary; after a cut nothing follows, so a cut line may lose
// its final "_". A negative width counts as 0.
#include <cstring>

#include "conversion/composition.h"
#include "dictionary/dictionary.h"
#include "foundation/bounded_text.h"

namespace {

// The composition keeps its kana and transformed texts within 254 bytes, so they fit here
// whole; a cut happens only in the caller's destination.
constexpr int kComposerText = 256;

// The page of entry's candidates that holds the ordinal-th (counted from 1), cut greedily
// from the first candidate on for `width` cells. A candidate goes on the page while the cells
// remaining are at least its length plus 3; each placed uses its length plus 1.
void WritePage(BoundedText& line, char* destination, int capacity, DictEntry* entry,
               uint32_t ordinal, int width) {
  const char* separator = " ";
  bool shown = false;
  int remaining = width;
  RingList& candidates = entry->candidates;
  if (candidates.tail != nullptr) {
    uint32_t position = 0;
    RingNode* node = candidates.tail;
    do {
      node = node->next;
      const char* text = static_cast<Candidate*>(node)->text;
      int n = static_cast<int>(std::strlen(text));
      if (remaining < n + 3) {
        if (shown) break;
        line = BoundedText(destination, capacity);  // a new page over the old one
        remaining = width;
      }
      if (position + 1 == ordinal) {
        line.Append("(");
        separator = ")";
        shown = true;
      } else {
        line.Append(separator);
        separator = " ";
      }
      line.Append(text, n);
      // A candidate too long for even an empty page is written whole; remaining then falls
      // below 0, which like 0 lets nothing more onto the page.
      remaining -= n + 1;
      position += 1;
    } while (node != candidates.tail);
  }
  line.Append(separator);
}

}  // namespace

void Composition::Render(char* destination, int width, int capacity) {
  if (destination == nullptr) return;
  if (width < 0) width = 0;
  BoundedText line(destination, capacity);
  char text[kComposerText];

  if (Transform(text, sizeof text)) {
    line.Append(text);
    line.Append("_");  // BoundedText appends nothing after a cut
    return;
  }
  if (candidate != nullptr && entry != nullptr) {
    if (ordinal >= 3) {
      // The page alone: neither the kana after the span nor the pending romaji shows.
      WritePage(line, destination, capacity, entry, ordinal, width);
      return;
    }
    line.Append(candidate->text);
    KanaText(span, text, sizeof text);
  } else {
    KanaText(0, text, sizeof text);
  }
  line.Append(text);
  line.Append("_");
}
