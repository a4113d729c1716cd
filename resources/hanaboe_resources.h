// The program's compiled resources (hanaboe.rc): the table the device binds to the program's
// instance when it starts the program.
#pragma once

#include "device/resource_table.h"

extern const ResourceTable kHanaboeResources;
