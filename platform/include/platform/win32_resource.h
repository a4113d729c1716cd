// Resources: finding and loading what the program's .rc compiled into it (dialog templates, the
// accelerator table, icons), and the system's cursors.
//
// Each program's resources are a table bound to its instance handle (platform/resource_table.h);
// the calls below search the table of the instance they are given. Resources are numbered:
// names and types are given with MAKEINTRESOURCEW, and a name given as text finds nothing.
#pragma once

#include "platform/win32_types.h"

#define MAKEINTRESOURCEW(id) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id))))
#define IS_INTRESOURCE(name) ((reinterpret_cast<ULONG_PTR>(name) >> 16) == 0)

// Resource types.
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

// The resource of that type and number in module's table, or null.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// The resource's bytes as the .rc compiled them (a DLGTEMPLATE for RT_DIALOG), 4-byte aligned
// and read-only; null when resource is not one of module's. The bytes live as long as the
// program, so there is nothing to free.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
// The size of the resource's bytes; 0 when resource is not one of module's.
DWORD SizeofResource(HMODULE module, HRSRC resource);

// The RT_ACCELERATOR table of that number. The handle points at the table in its resource form,
// ACCELTABLEENTRY after ACCELTABLEENTRY, the last with FLASTENTRY (platform/win32_message.h);
// null for a missing table or one without a last entry inside its bytes.
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR tableName);

// Images: icons only.
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x0000
#define LR_DEFAULTSIZE 0x0040  // a width or height of 0 stands for the system icon size, 32
#define LR_SHARED 0x8000       // the same handle for the same icon and size; never freed
// An icon made from the image of the RT_GROUP_ICON resource that suits width x height best (the
// nearest size, then the most colours), stretched to that size if it differs. A width or
// height of 0 takes the first image's, or with LR_DEFAULTSIZE the system icon size. Null for
// another type, a missing icon, or an image that cannot be read. Free with DestroyIcon unless
// LR_SHARED.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags);
// The icon at the system icon size (32 x 32), shared as with LR_SHARED.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// Frees an icon from LoadImageW; a shared icon stays. FALSE for a handle that is no icon.
BOOL DestroyIcon(HICON icon);

// The system's cursors, from LoadCursorW with a null instance. The device draws no cursor; the
// handle only says which one the program chose (platform/resource_handles.h).
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
// Null for another cursor: programs carry no cursors of their own here.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
