// Loading one letter's block: its reading lines become DictEntry nodes with their Candidate
// nodes, in file order, plus an array of the entries for access by position.
#include <bit>
#include <cstring>
#include <new>

#include "dictionary/chunk_search.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionary_buffers.h"
#include "dictionary/dictionary_format.h"
#include "dictionary/entry_marks.h"
#include "dictionary/key_line_scanner.h"

namespace {

// The reader of one block, fed the file's bytes from the letter's first line on.
class BlockReader {
 public:
  enum Step { kGoOn, kBlockDone, kOutOfMemory };

  // The chunks come in a buffer of at least 32 bytes that ends at bufferEnd, all of which may
  // be read, past the bytes of the chunk too.
  BlockReader(RingList* entries, EntryMarks* marks, BlockArena* arena, int letter,
              const char* bufferEnd)
      : entries(entries), marks(marks), arena(arena), letter(letter), bufferEnd(bufferEnd) {}

  Step Take(unsigned char byte, int32_t offset);
  // Takes the bytes that begin bytes[0, count), offset being bytes[0]'s, as Take would, but in
  // runs: whole lines, each key and field at once, as long as the lines lie in the chunk and
  // begin plainly; the rest of a key or field the chunk's start cut. Answers how many; 0 when
  // the first byte needs Take. Stops where *step becomes kBlockDone, or kOutOfMemory when an
  // entry or a candidate could not be kept: the space after the key or the slash that
  // completes the candidate is then not taken.
  int TakeRun(const char* bytes, int count, int32_t offset, Step* step);
  // The file ended just before offset.
  void TakeEndOfFile(int32_t offset);

  int32_t nextLetterLine = -1;  // start of the first line of another letter, once met
  unsigned char lastByte = 0;   // the last byte taken

 private:
  void TakeLineFeed(unsigned char previous, int32_t offset);
  void EndLine(unsigned char previous, int32_t offset);
  Step CompleteKey(int32_t offset, const char* key, int readable);
  Step TakeFieldByte(unsigned char byte);
  int TakePlainField(const char* bytes, int count, Step* step);
  int TakeFieldRun(const char* bytes, int count, Step* step);
  void StartField(int withSlash);
  void CollectText(const char* text, int length);
  int AppendCandidate(const char* text, int length, int readable);
  Step CompleteCandidate();

  RingList* entries;
  EntryMarks* marks;
  BlockArena* arena;
  int letter;
  const char* bufferEnd;
  KeyLineScanner lines;
  DictEntry* entry = nullptr;  // the entry whose field is being read, on its own line
  bool inField = false;        // whether the line's rest is entry's field, else skipped
  bool fieldStarted = false;   // whether the field's first byte of 0x20 or above was seen
  int candidateLength = 0;
  bool candidateTooLong = false;  // the candidate is then dropped
};

BlockReader::Step BlockReader::Take(unsigned char byte, int32_t offset) {
  unsigned char previous = lastByte;
  lastByte = byte;
  switch (lines.Take(byte, offset)) {
    case KeyLineScanner::kLineEnd:
      EndLine(previous, offset);
      return kGoOn;
    case KeyLineScanner::kKeyEnd:
      return CompleteKey(offset, KeyScratch, sizeof KeyScratch);
    case KeyLineScanner::kRest:
      return inField ? TakeFieldByte(byte) : kGoOn;
    case KeyLineScanner::kOutside:
    case KeyLineScanner::kKeyByte:
      break;
  }
  return kGoOn;
}

int BlockReader::TakeRun(const char* bytes, int count, int32_t offset, Step* step) {
  int i = lines.TakeKeyRun(bytes, count);  // a key the chunk's start cut
  while (i < count) {
    if (lines.InRest()) {
      if (inField) {
        i += TakeFieldRun(bytes + i, count - i, step);
        if (*step != kGoOn) break;
      } else {
        const void* lineEnd = std::memchr(bytes + i, '\n', static_cast<size_t>(count - i));
        i = lineEnd == nullptr ? count
                               : static_cast<int>(static_cast<const char*>(lineEnd) - bytes);
      }
      if (i == count) break;
      TakeLineFeed(i > 0 ? static_cast<unsigned char>(bytes[i - 1]) : lastByte, offset + i);
      i += 1;
    }
    // At a line's start: a key wholly in the chunk is taken here, any other line by Take.
    const int keyLength = lines.TakeWholeKey(bytes + i, count - i, bufferEnd, offset + i);
    if (keyLength == 0) break;
    *step =
        CompleteKey(offset + i + keyLength, bytes + i, static_cast<int>(bufferEnd - (bytes + i)));
    if (*step != kGoOn) {
      i += keyLength;
      break;
    }
    i += keyLength + 1;
    if (!inField) continue;
    // The new entry's field, nearly always plain: taken here with its LF.
    const int plain = TakePlainField(bytes + i, count - i, step);
    if (plain < 0) continue;  // for TakeFieldRun
    i += plain;
    if (*step != kGoOn) break;
    TakeLineFeed(static_cast<unsigned char>(bytes[i - 1]), offset + i);
    i += 1;
  }
  if (i > 0) lastByte = static_cast<unsigned char>(bytes[i - 1]);
  return i;
}

// A field from its start on that is plain: texts and slashes up to a CR LF or an LF, all
// among the 32 bytes from bytes on and inside the chunk, with no other control byte. Taken as
// TakeFieldRun would take it, up to the LF, each candidate copied from the chunk. Answers how
// many bytes that is; -1, having taken nothing, for any other field.
int BlockReader::TakePlainField(const char* bytes, int count, Step* step) {
  if (count == 0) return -1;  // the chunk ends with the key's space
  FieldMarks marks = MarksFrom<FieldMarks32>(bytes, bufferEnd);
  if (count < 32) marks.controls &= (1u << count) - 1;
  if (marks.controls == 0) return -1;
  const int firstControl = std::countr_zero(marks.controls);
  int lineFeed = firstControl;
  if (bytes[firstControl] != '\n') {
    const bool crLf = bytes[firstControl] == '\r' && firstControl < 31 &&
                      (marks.controls >> (firstControl + 1) & 1) != 0 &&
                      bytes[firstControl + 1] == '\n';
    if (!crLf) return -1;
    lineFeed = firstControl + 1;
  }
  entry->opensWithSlash = bytes[0] == '/';  // before a control byte, bytes[0] is text or slash
  // Each text that a slash ends is a candidate, at most 31 bytes long here; one that the CR or
  // LF ends is dropped.
  int textStart = 0;
  for (unsigned slashes = marks.slashes & ((1u << firstControl) - 1); slashes != 0;
       slashes &= slashes - 1) {
    const int at = std::countr_zero(slashes);
    if (at > textStart && !AppendCandidate(bytes + textStart, at - textStart,
                                           static_cast<int>(bufferEnd - (bytes + textStart)))) {
      *step = kOutOfMemory;
      return at;
    }
    textStart = at + 1;
  }
  return lineFeed;
}

// The field's texts, slashes and control bytes, up to the line's end, found 32 bytes at a
// time. A candidate that lies wholly in the chunk is copied from there; one that the chunk
// cuts is collected in CandidateScratch.
int BlockReader::TakeFieldRun(const char* bytes, int count, Step* step) {
  int textStart = 0;  // where the text after the last slash or control byte begins
  for (int window = 0; window < count; window += 32) {
    const FieldMarks marks = MarksFrom<FieldMarks32>(bytes + window, bufferEnd);
    unsigned ends = marks.controls | marks.slashes;
    if (count - window < 32) ends &= (1u << (count - window)) - 1;  // the chunk's bytes only
    for (; ends != 0; ends &= ends - 1) {
      const int at = window + std::countr_zero(ends);
      const auto end = static_cast<unsigned char>(bytes[at]);
      const int length = at - textStart;
      if (length > 0) {
        StartField(0);
        if (end == '/' && candidateLength == 0) {
          // The whole text between two slashes is here, and the slash completes it.
          if (length <= kMaxCandidateBytes &&
              !AppendCandidate(bytes + textStart, length,
                               static_cast<int>(bufferEnd - (bytes + textStart)))) {
            *step = kOutOfMemory;
            return at;
          }
          textStart = at + 1;
          continue;
        }
        CollectText(bytes + textStart, length);
      }
      if (end == '\n') return at;  // the line's end is TakeRun's
      if (end == '/') {
        StartField(1);
        if (CompleteCandidate() == kOutOfMemory) {
          *step = kOutOfMemory;
          return at;
        }
      }
      // A slash, or a control byte, which stands outside the text as it does for Take.
      textStart = at + 1;
    }
  }
  if (count > textStart) {
    StartField(0);
    CollectText(bytes + textStart, count - textStart);
  }
  return count;
}

// Notes whether the field's first byte of 0x20 or above is a slash.
void BlockReader::StartField(int withSlash) {
  if (fieldStarted) return;
  fieldStarted = true;
  entry->opensWithSlash = withSlash;
}

// Bytes of a candidate that a slash does not complete in the same run: kept in
// CandidateScratch up to kMaxCandidateBytes, beyond which the candidate is dropped.
void BlockReader::CollectText(const char* text, int length) {
  int kept =
      length < kMaxCandidateBytes - candidateLength ? length : kMaxCandidateBytes - candidateLength;
  if (kept < length) candidateTooLong = true;
  std::memcpy(CandidateScratch + candidateLength, text, static_cast<size_t>(kept));
  candidateLength += kept;
}

// The LF at offset, after the byte previous, that TakeRun takes.
inline void BlockReader::TakeLineFeed(unsigned char previous, int32_t offset) {
  lines.Take('\n', offset);
  EndLine(previous, offset);
}

// The LF at offset, after the byte previous: the end of the entry's field, if any.
inline void BlockReader::EndLine(unsigned char previous, int32_t offset) {
  if (!inField) return;
  entry->fieldLength = offset - entry->candidateOffset - (previous == '\r' ? 1 : 0);
  inField = false;
}

// The space after a key at offset; the key is keyLength bytes at key, which may be read up to
// readable bytes on. Inlined into the load's loop, where every reading line passes: the
// compiler's limits would otherwise leave it a call of its own, which costs more than the
// rest of the step.
[[gnu::always_inline]] inline BlockReader::Step BlockReader::CompleteKey(int32_t offset,
                                                                         const char* key,
                                                                         int readable) {
  if (lines.keyLetter < 0) return kGoOn;  // not a reading line: skipped whole
  if (lines.keyLetter != letter) {
    nextLetterLine = lines.lineStart;
    return kBlockDone;
  }
  DictEntry* created =
      arena->NewWithText<DictEntry>(key, lines.keyLength, readable, offset + 1, lines.lineStart);
  if (created == nullptr) return kOutOfMemory;
  marks->Note(created, entries->count);
  entries->Append(created);
  entry = created;
  inField = true;
  fieldStarted = false;
  candidateLength = 0;
  candidateTooLong = false;
  return kGoOn;
}

BlockReader::Step BlockReader::TakeFieldByte(unsigned char byte) {
  if (!fieldStarted) {
    fieldStarted = true;
    entry->opensWithSlash = byte == '/';
  }
  if (byte == '/') return CompleteCandidate();
  if (candidateLength < kMaxCandidateBytes) {
    CandidateScratch[candidateLength++] = static_cast<char>(byte);
  } else {
    candidateTooLong = true;
  }
  return kGoOn;
}

BlockReader::Step BlockReader::CompleteCandidate() {
  int length = candidateLength;
  bool dropped = candidateTooLong;
  candidateLength = 0;
  candidateTooLong = false;
  if (length == 0 || dropped) return kGoOn;
  return AppendCandidate(CandidateScratch, length, sizeof CandidateScratch) ? kGoOn : kOutOfMemory;
}

// A candidate with a copy of the text appended to the entry; 0 when memory ran out. The text
// may be read up to readable bytes on.
inline int BlockReader::AppendCandidate(const char* text, int length, int readable) {
  auto* candidate = arena->NewWithText<Candidate>(text, length, readable);
  if (candidate == nullptr) return 0;
  entry->candidates.Append(candidate);
  return 1;
}

void BlockReader::TakeEndOfFile(int32_t offset) {
  if (inField) entry->fieldLength = offset - entry->candidateOffset;
}

}  // namespace

int Dictionary::LoadLetter(const char* reading) {
  if (reading == nullptr) return 0;
  int letter = LetterOfKey(reading);
  if (letter < 0) return 0;
  if (letter == loadedLetter) return 1;
  int32_t start = letterIndex.offsets[letter];
  if (start == -1) return 0;
  if (SetFilePointer(file, start, nullptr, FILE_BEGIN) != static_cast<DWORD>(start)) return 0;

  loadedLetter = letter;
  DestroyBlock();
  blockComplete = 0;
  blockEndInLine = 0;
  entryMarks = EntryMarks();
  BlockReader reader(&entries, &entryMarks, &blockArena, letter, IoBuffer + sizeof IoBuffer);
  int32_t offset = start;  // of the byte being looked at
  BlockReader::Step step = BlockReader::kGoOn;
  DWORD got = 0;
  for (;;) {
    if (!ReadFile(file, IoBuffer, sizeof IoBuffer, &got, nullptr)) {
      blockEnd = offset;  // a failed read ends the block where it stands
      break;
    }
    if (got == 0) {
      reader.TakeEndOfFile(offset);
      blockEnd = offset;
      blockComplete = 1;
      blockEndInLine = reader.lastByte != '\n';
      break;
    }
    const auto count = static_cast<int>(got);
    for (int i = 0; i < count; ++i) {
      // What is only collected or skipped goes in runs; every other byte one at a time.
      int run = reader.TakeRun(IoBuffer + i, count - i, offset, &step);
      i += run;
      offset += run;
      if (step != BlockReader::kGoOn || i == count) break;
      step = reader.Take(static_cast<unsigned char>(IoBuffer[i]), offset);
      if (step != BlockReader::kGoOn) break;
      offset += 1;
    }
    if (step == BlockReader::kBlockDone) {
      blockEnd = reader.nextLetterLine;
      blockComplete = 1;
      break;
    }
    if (step == BlockReader::kOutOfMemory) {
      // Like a failed read: the entries so far stay, the block ends at the byte reached.
      blockEnd = offset;
      break;
    }
  }

  BuildEntryArray();
  if (entryArray == nullptr) {
    // Without the array no entry can be reached: nothing counts as loaded.
    DestroyBlock();
    loadedLetter = -1;
    return 0;
  }
  return 1;
}

void Dictionary::BuildEntryArray() {
  entryCount = entries.count;  // equal to entries.Count(), without walking 10,000 entries
  FreeEntryArray();
  entryArray = new (std::nothrow) DictEntry*[entryCount];
  if (entryArray == nullptr) {
    entryCount = 0;
    return;
  }
  entryMarks.Fill(entryArray, entryCount);
}

void Dictionary::DestroyBlock() {
  entries.tail = nullptr;
  entries.count = 0;
  blockArena.Release();
}

void Dictionary::FreeEntryArray() {
  delete[] entryArray;
  entryArray = nullptr;
}

const char* Dictionary::EntryReading(uint32_t i) {
  DictEntry* entry = Entry(i);
  return entry == nullptr ? nullptr : entry->reading;
}

DictEntry* Dictionary::Entry(uint32_t i) {
  if (i >= static_cast<uint32_t>(entryCount)) return nullptr;
  return entryArray[entryCount - 1 - i];
}
