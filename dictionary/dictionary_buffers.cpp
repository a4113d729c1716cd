#include "dictionary/dictionary_buffers.h"

char IoBuffer[kIoBufferBytes];
char KeyScratch[kMaxKeyBytes + 1];
char CandidateScratch[kMaxCandidateBytes + 1];
