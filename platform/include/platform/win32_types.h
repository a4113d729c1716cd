// Basic Win32 types and constants, with their Win32 sizes and values, for a 64-bit Linux build.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int INT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef DWORD_PTR* PDWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef char CHAR;
typedef char16_t WCHAR;  // UTF-16 code unit
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;
typedef void* PVOID;
typedef int* LPINT;
typedef LONG* LPLONG;
typedef void* HANDLE;
typedef WORD ATOM;
typedef DWORD COLORREF;  // 0x00BBGGRR

#define HANABOE_DECLARE_HANDLE(name) \
  struct name##__ {                  \
    int unused;                      \
  };                                 \
  typedef struct name##__* name

HANABOE_DECLARE_HANDLE(HWND);
HANABOE_DECLARE_HANDLE(HINSTANCE);
HANABOE_DECLARE_HANDLE(HDC);
HANABOE_DECLARE_HANDLE(HICON);
HANABOE_DECLARE_HANDLE(HMENU);
HANABOE_DECLARE_HANDLE(HBRUSH);
HANABOE_DECLARE_HANDLE(HACCEL);
HANABOE_DECLARE_HANDLE(HKEY);
HANABOE_DECLARE_HANDLE(HRSRC);
HANABOE_DECLARE_HANDLE(HCURSOR);
HANABOE_DECLARE_HANDLE(HFONT);
HANABOE_DECLARE_HANDLE(HBITMAP);
// Untyped, as Win32 declares it: a brush, pen or font handle converts to it, and
// static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) converts back.
typedef void* HGDIOBJ;
typedef HANDLE HLOCAL;
typedef HANDLE HGLOBAL;
typedef HINSTANCE HMODULE;

#define TRUE 1
#define FALSE 0
#define MAX_PATH 260
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

// A window procedure.
typedef LRESULT (*WNDPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Calling conventions: one convention on this build, so they expand to nothing.
#define WINAPI
#define CALLBACK
#define APIENTRY

// UTF-16 literals as the program writes them.
#define TEXT(quote) u##quote

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINT {
  LONG x;
  LONG y;
};
typedef POINT* LPPOINT;

struct SIZE {
  LONG cx;
  LONG cy;
};

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define MAKELONG(a, b) \
  (static_cast<LONG>(static_cast<WORD>(a) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
#define MAKEWPARAM(low, high) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(low, high))))
#define MAKELPARAM(low, high) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(low, high))))
#define MAKELRESULT(low, high) (static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(low, high))))
// Signed coordinates packed into an LPARAM (windowsx.h).
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<SHORT>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<SHORT>(HIWORD(lp))))
