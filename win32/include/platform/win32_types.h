// The basic Win32 types and constants on the real SDK: the kanji text library's header includes
// this part of the system's interfaces, and here it is <windows.h> itself.
#pragma once

#ifndef UNICODE
#define UNICODE  // TEXT("...") is a wide literal, as the program writes its texts
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX  // min and max stay the standard library's
#endif

#include <windows.h>
