// The registry: keys and values under HKEY_CURRENT_USER, kept in a hive file in the storage
// root.
//
// Keys are named by paths with '\' between the names, compared without regard to case. A value
// keeps the type and the exact bytes it was set with, and a query hands back those bytes
// whatever type the caller expects. As on Windows CE, the access masks and options are
// accepted and not enforced, and RegDeleteKeyW removes the key with everything below it.
#pragma once

#include "platform/win32_types.h"

typedef DWORD ACCESS_MASK;
typedef ACCESS_MASK REGSAM;
typedef HKEY* PHKEY;
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// The predefined keys, sign-extended from 32 bits as a 64-bit Win32 build has them. Only
// HKEY_CURRENT_USER holds keys here; the others answer ERROR_INVALID_HANDLE.
#define HANABOE_PREDEFINED_KEY(value) \
  (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(value))))
#define HKEY_CLASSES_ROOT HANABOE_PREDEFINED_KEY(0x80000000u)
#define HKEY_CURRENT_USER HANABOE_PREDEFINED_KEY(0x80000001u)
#define HKEY_LOCAL_MACHINE HANABOE_PREDEFINED_KEY(0x80000002u)
#define HKEY_USERS HANABOE_PREDEFINED_KEY(0x80000003u)
#define HKEY_PERFORMANCE_DATA HANABOE_PREDEFINED_KEY(0x80000004u)
#define HKEY_CURRENT_CONFIG HANABOE_PREDEFINED_KEY(0x80000005u)

// Value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_RESOURCE_LIST 8
#define REG_FULL_RESOURCE_DESCRIPTOR 9
#define REG_RESOURCE_REQUIREMENTS_LIST 10
#define REG_QWORD 11

// Access rights (accepted, not enforced).
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_READ 0x00020019
#define KEY_WRITE 0x00020006
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0x000F003F

// Options of RegCreateKeyExW and what it reports having done.
#define REG_OPTION_RESERVED 0x00000000
#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_OPTION_VOLATILE 0x00000001
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

// The results the registry calls answer.
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L       // no such key or value
#define ERROR_INVALID_HANDLE 6L       // not an open key, or a predefined key other than HKCU
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_PARAMETER 87L   // a missing pointer, or a name the hive cannot hold
#define ERROR_MORE_DATA 234L          // the buffer is too small; the size needed is filled in
#define ERROR_CANTWRITE 1013L         // the change could not be saved and was not made
#define ERROR_KEY_DELETED 1018L       // the open key has been deleted since

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result);
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type,
                      LPBYTE data, LPDWORD dataSize);
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                     REGSAM desired, LPSECURITY_ATTRIBUTES securityAttributes, PHKEY result,
                     LPDWORD disposition);
LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD dataSize);
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
LONG RegCloseKey(HKEY key);
