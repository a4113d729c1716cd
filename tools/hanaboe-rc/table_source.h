// The C++ source of a program's resource table: each resource's bytes in a static array and a
// ResourceTable (platform/resource_table.h) named tableName that lists them, for the device's
// resource lookups.
#pragma once

#include <string>
#include <vector>

#include "compiled_resource.h"

namespace rc {

// script: the .rc file's name, for the generated file's first comment.
std::string TableSource(const std::vector<CompiledResource>& resources,
                        const std::string& tableName, const std::string& script);

}  // namespace rc
