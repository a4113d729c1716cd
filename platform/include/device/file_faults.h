// A test hook on the device's file calls: makes one chosen call fail, and counts calls.
//
// A failing call does nothing and reports failure: ReadFile and WriteFile answer FALSE with 0
// bytes done, SetFilePointer answers INVALID_SET_FILE_POINTER and leaves the position,
// SetEndOfFile and FlushFileBuffers answer FALSE. A fault fires once. A test proves that an
// operation loses nothing by failing its call 1, then 2, and so on until no fault fires:
//   for (int n = 1;; ++n) { file_faults::FailCall(FileCall::kAny, n); Run(); if (!Fired()) break; }
#pragma once

enum class FileCall {
  kAny,  // any of the kinds below
  kRead,
  kWrite,
  kSeek,
  kTruncate,
  kFlush,
};

namespace file_faults {

// Arms one fault, replacing an armed one: the n-th call of the kind from now fails (1: the
// next one). n below 1 arms nothing.
void FailCall(FileCall kind, int n = 1);
// Forgets the armed fault and whether one fired.
void Disarm();
// Whether the fault armed by the last FailCall has fired, and the kind of the call it failed
// (kAny while none fired).
bool Fired();
FileCall FiredCall();

// Calls made since the last ResetCounts, of one kind or, for kAny, of every kind.
void ResetCounts();
int CallCount(FileCall kind);

}  // namespace file_faults
