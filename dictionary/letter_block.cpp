// Loading one letter's block: its reading lines become DictEntry nodes with their Candidate
// nodes, in file order, plus an array of the entries for access by position.
#include <cstring>
#include <new>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_buffers.h"
#include "dictionary/dictionary_format.h"
#include "dictionary/key_line_scanner.h"

Candidate::~Candidate() { delete[] text; }

DictEntry::~DictEntry() { delete[] reading; }

namespace {

// A heap copy of exactly length bytes and a NUL, or null when memory ran out.
char* CopyText(const char* text, int length) {
  char* copy = new (std::nothrow) char[length + 1];
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = 0;
  return copy;
}

// The reader of one block, fed the file's bytes from the letter's first line on.
class BlockReader {
 public:
  enum Step { kGoOn, kBlockDone, kOutOfMemory };

  BlockReader(RingList* entries, int letter) : entries(entries), letter(letter) {}

  Step Take(unsigned char byte, int32_t offset);
  // The file ended just before offset.
  void TakeEndOfFile(int32_t offset);

  int32_t nextLetterLine = -1;  // start of the first line of another letter, once met
  unsigned char lastByte = 0;   // the last byte taken

 private:
  Step CompleteKey(int32_t offset);
  Step TakeFieldByte(unsigned char byte);
  Step CompleteCandidate();

  RingList* entries;
  int letter;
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
      if (inField) {
        entry->fieldLength = offset - entry->candidateOffset - (previous == '\r' ? 1 : 0);
        inField = false;
      }
      return kGoOn;
    case KeyLineScanner::kKeyEnd:
      return CompleteKey(offset);
    case KeyLineScanner::kRest:
      return inField ? TakeFieldByte(byte) : kGoOn;
    case KeyLineScanner::kOutside:
    case KeyLineScanner::kKeyByte:
      break;
  }
  return kGoOn;
}

// The space after a key at offset.
BlockReader::Step BlockReader::CompleteKey(int32_t offset) {
  if (lines.keyLetter < 0) return kGoOn;  // not a reading line: skipped whole
  if (lines.keyLetter != letter) {
    nextLetterLine = lines.lineStart;
    return kBlockDone;
  }
  char* reading = CopyText(KeyScratch, lines.keyLength);
  DictEntry* created = reading == nullptr
                           ? nullptr
                           : new (std::nothrow) DictEntry(reading, offset + 1, lines.lineStart);
  if (created == nullptr) {
    delete[] reading;
    return kOutOfMemory;
  }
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
  char* text = CopyText(CandidateScratch, length);
  Candidate* candidate = text == nullptr ? nullptr : new (std::nothrow) Candidate(text);
  if (candidate == nullptr) {
    delete[] text;
    return kOutOfMemory;
  }
  entry->candidates.Append(candidate);
  return kGoOn;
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
  entries.Clear();
  blockComplete = 0;
  blockEndInLine = 0;
  BlockReader reader(&entries, letter);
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
    for (DWORD i = 0; i < got; ++i) {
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
    entries.Clear();
    loadedLetter = -1;
    return 0;
  }
  return 1;
}

void Dictionary::BuildEntryArray() {
  entryCount = entries.Count();
  FreeEntryArray();
  entryArray = new (std::nothrow) DictEntry*[entryCount];
  if (entryArray == nullptr) {
    entryCount = 0;
    return;
  }
  if (entryCount == 0) return;
  RingNode* node = entries.tail->next;
  for (int32_t i = 0; i < entryCount; ++i, node = node->next) {
    entryArray[i] = static_cast<DictEntry*>(node);
  }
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
