#include "dictionary/dictionary_buffers.h"

// Per start of the program: each start is a task of its own thread on the device (its own process
// on the handheld), so each gets its own instance, still reached directly.
thread_local char IoBuffer[kIoBufferBytes];
thread_local char KeyScratch[kMaxKeyBytes + 1];
thread_local char CandidateScratch[kMaxCandidateBytes + 1];
