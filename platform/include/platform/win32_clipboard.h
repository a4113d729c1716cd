// The clipboard: CF_UNICODETEXT in LocalAlloc blocks (platform/win32_memory.h).
#pragma once

#include "platform/win32_types.h"

#define CF_TEXT 1
#define CF_UNICODETEXT 13

// The last error of a change or a read of a clipboard the calling task has not opened.
#define ERROR_CLIPBOARD_NOT_OPEN 1418L

// Opens the clipboard for the calling task (again, for the task holding it); FALSE with
// ERROR_ACCESS_DENIED while another task holds it open. A task that ends lets go of it.
BOOL OpenClipboard(HWND owner);
// Frees the clipboard's data. Only the task holding the clipboard open may empty it or set its
// data.
BOOL EmptyClipboard();
// Hands the block (LocalAlloc, LMEM_FIXED) to the clipboard, which frees it when it is
// replaced or emptied; answers the block. Only CF_UNICODETEXT is kept: null for any other
// format, for a null block, or for a clipboard the task has not opened, and the block then
// stays the caller's.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's block of that format, or null; it stays the clipboard's. The clipboard must
// be open.
HANDLE GetClipboardData(UINT format);
BOOL CloseClipboard();
// Whether the clipboard holds data of that format; the clipboard need not be open.
BOOL IsClipboardFormatAvailable(UINT format);
