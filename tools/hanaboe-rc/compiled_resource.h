// One resource as the compiler leaves it: its type, number, language, memory flags and bytes,
// written out unchanged to the .res file and to the table compiled into the program.
#pragma once

#include <cstdint>
#include <vector>

#include "rc_token.h"

namespace rc {

// Resource types by their Win32 numbers.
enum ResourceType : uint16_t {
  kTypeIcon = 3,          // RT_ICON: one image of an icon
  kTypeDialog = 5,        // RT_DIALOG: a DLGTEMPLATE
  kTypeAccelerator = 9,   // RT_ACCELERATOR: 8-byte entries
  kTypeGroupIcon = 14,    // RT_GROUP_ICON: the directory of an icon's images
};

// Memory flags as Win32 resource compilers write them.
constexpr uint16_t kMoveable = 0x0010;
constexpr uint16_t kPure = 0x0020;
constexpr uint16_t kDiscardable = 0x1000;

// DIALOG 102 in English (United States): {5, 102, 0x0409, 0x1030, <DLGTEMPLATE bytes>}.
struct CompiledResource {
  uint16_t type = 0;         // a ResourceType
  uint16_t name = 0;         // the resource's number: 102
  uint16_t language = 0;     // primary language | sublanguage << 10: 0x0409
  uint16_t memoryFlags = 0;  // 0x1030: moveable, pure, discardable
  std::vector<uint8_t> data;
  SourceLocation where;      // the statement that made it
};

// Sorts by type, name and language, the order of the .res file and of the table; throws
// CompileError on two resources of the same type, name and language.
void SortResources(std::vector<CompiledResource>& resources);

}  // namespace rc
