// The system interfaces the program calls, in their Win32 shapes. The program includes this
// header where it would include the system's; the device implements what it declares.
#pragma once

#include "platform/win32_types.h"
#include "platform/win32_file.h"
