// The one Dictionary, opening a dictionary and closing its file.
#include "dictionary/dictionary.h"
#include "dictionary/update_journal.h"

// Per start of the program: each start is a task of its own thread on the device (its own process
// on the handheld), so each gets its own instance, still reached directly.
thread_local Dictionary TheDictionary;

Dictionary::Dictionary() : file(INVALID_HANDLE_VALUE) { ResetIndex(); }

Dictionary::~Dictionary() {
  Close();
  FreeEntryArray();
  DestroyBlock();
}

int Dictionary::Open(const WCHAR* newPath) {
  Close();
  // A path that does not fit is refused rather than cut, which would name another file.
  int length = 0;
  while (newPath != nullptr && newPath[length] != 0) {
    if (length == MAX_PATH - 1) {
      path[0] = 0;
      loadedLetter = -1;
      ResetIndex();
      return 0;
    }
    length += 1;
  }
  for (int i = 0; i < length; ++i) path[i] = newPath[i];
  path[length] = 0;
  // The entries still in memory belong to the previous file.
  loadedLetter = -1;
  // An update cut short is carried out before the file is read; while one cannot be, the file
  // is not used.
  if (OpenFile() && !UpdateJournal(path, file).Recover()) {
    ResetIndex();
    return 0;
  }
  return BuildIndex();
}

void Dictionary::Close() {
  if (file == INVALID_HANDLE_VALUE) return;
  CloseHandle(file);
  file = INVALID_HANDLE_VALUE;
}
