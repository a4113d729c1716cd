// The last error is kept per thread, so each task (and the driver) has its own.
#include "platform/win32_system.h"

namespace {
thread_local DWORD lastError = 0;
}

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }
