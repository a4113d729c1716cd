/*
 * Positioned reads and writes that go through, and leave moved, the handle's one file pointer.
 */
#include "dictionary/file_at.h"

int ReadFileAt(HANDLE file, int32_t at, void* buffer, int32_t length) {
  if (SetFilePointer(file, at, nullptr, FILE_BEGIN) != static_cast<DWORD>(at)) return 0;
  DWORD got = 0;
  // Reading across the file's end succeeds with fewer bytes, hence the count check.
  return ReadFile(file, buffer, length, &got, nullptr) && got == static_cast<DWORD>(length);
}

int WriteFileAt(HANDLE file, int32_t at, const void* buffer, int32_t length) {
  if (SetFilePointer(file, at, nullptr, FILE_BEGIN) != static_cast<DWORD>(at)) return 0;
  DWORD put = 0;
  return WriteFile(file, buffer, length, &put, nullptr) && put == static_cast<DWORD>(length);
}
