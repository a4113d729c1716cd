// The system's file chooser, asked for a dictionary file.
#pragma once

#include "platform/win32.h"

// Opens the file chooser over owner, listing "*.dic" in the chooser's default folder. 1 with
// the chosen path in chosen (MAX_PATH units), 0 when the user cancelled (chosen untouched).
int ChooseDictionaryFile(HINSTANCE instance, HWND owner, WCHAR* chosen);
