// The device as both front ends boot it: the storage root and the clock set, and the taskbar
// running with a launcher button for each installed program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "device/device.h"

namespace frontend {

std::unique_ptr<device::Device> BootWithTaskbar(const std::string& root, bool realClock,
                                                const std::vector<device::Program>& programs);

}  // namespace frontend
