// Reading and writing a file at an offset: a seek, then the call; 1 when every byte was done.
#pragma once

#include <cstdint>

#include "platform/win32.h"

int ReadFileAt(HANDLE file, int32_t at, void* buffer, int32_t length);
int WriteFileAt(HANDLE file, int32_t at, const void* buffer, int32_t length);
