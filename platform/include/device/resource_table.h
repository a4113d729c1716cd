// The resources compiled into a program (hanaboe-rc turns its .rc into a ResourceTable in C++),
// and the binding of a table to the instance the program runs as, which the resource lookups
// of platform/win32_resource.h search.
#pragma once

#include <cstddef>

#include "platform/win32_types.h"

// One resource: dialog template 102 is {5, 102, 0x0409, <its DLGTEMPLATE>, 28}.
struct ResourceEntry {
  WORD type;         // the RT_ number: 5 for RT_DIALOG
  WORD name;         // the resource's number: 102
  WORD language;     // primary language | sublanguage << 10: 0x0409 for English (United States)
  const BYTE* data;  // the bytes as the .res file holds them, 4-byte aligned
  DWORD size;        // byte count of data
};

struct ResourceTable {
  const ResourceEntry* entries;  // sorted by type, name and language
  size_t count;
};

// Binds table to instance, in place of an earlier one; a null table unbinds. The device binds a
// program's table when it starts the program; tests bind tables to instances of their own.
void BindResourceTable(HINSTANCE instance, const ResourceTable* table);
