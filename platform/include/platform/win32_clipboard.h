// The clipboard: CF_UNICODETEXT in LocalAlloc blocks (platform/win32_memory.h).
#pragma once

#include "platform/win32_types.h"

#define CF_TEXT 1
#define CF_UNICODETEXT 13

// Opens the clipboard for the calling task; FALSE while another task holds it open.
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
// Hands the block to the clipboard, which frees it when it is emptied; answers the block.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's block of that format, or null; it stays the clipboard's.
HANDLE GetClipboardData(UINT format);
BOOL CloseClipboard();
