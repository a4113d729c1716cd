/*
 * Fills in the settings before building the device from them and starts the taskbar before handing
 * the device over, so whatever the caller starts comes after it.
 */
#include "tools/hanaboe-device/device_session.h"

#include "device/taskbar.h"

namespace frontend {

std::unique_ptr<device::Device> BootWithTaskbar(const std::string& root, bool realClock,
                                                const std::vector<device::Program>& programs) {
  device::Settings settings;
  settings.storageRoot = root;
  settings.realClock = realClock;
  auto phone = std::make_unique<device::Device>(settings);
  phone->Start(device::TaskbarProgram(programs));
  return phone;
}

}  // namespace frontend
