// The one Dictionary, its shared buffers, and opening and closing its file.
#include "dictionary/dictionary.h"

char IoBuffer[512];
char KeyScratch[256];
char CandidateScratch[256];

Dictionary TheDictionary;

Dictionary::Dictionary() : file(INVALID_HANDLE_VALUE) { ResetIndex(); }

Dictionary::~Dictionary() {
  Close();
  FreeEntryArray();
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
  return BuildIndex();
}

void Dictionary::Close() {
  if (file == INVALID_HANDLE_VALUE) return;
  CloseHandle(file);
  file = INVALID_HANDLE_VALUE;
}

int Dictionary::OpenFile() {
  if (file != INVALID_HANDLE_VALUE) return SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0;
  file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
  return file != INVALID_HANDLE_VALUE;
}
