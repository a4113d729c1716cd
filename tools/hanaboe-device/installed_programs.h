// The programs the front ends know by name: what a script's `start` takes and what the
// launcher on the taskbar offers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "device/device.h"

namespace frontend {

// The notepad ("notepad"), the cooperating demo application ("demo"), the stand-in
// application ("standin") and Hanaboe ("hanaboe"), in launcher order.
std::vector<device::Program> InstalledPrograms();
std::vector<std::string> ProgramNames(const std::vector<device::Program>& programs);
// The program of that name, or null.
const device::Program* FindProgram(const std::vector<device::Program>& programs,
                                   std::string_view name);

}  // namespace frontend
