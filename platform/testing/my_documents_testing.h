// A storage root of the test's own whose \My Documents holds the files a test puts there, and
// the device settings that boot on it. A test fixture derives from it ahead of the device, so
// the files are there before the device boots.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "device/device.h"
#include "test_files.h"

namespace device_testing {

struct MyDocuments {
  // Each file by its name under \My Documents ("Sub/M.m" makes the folder too) with its bytes.
  explicit MyDocuments(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, bytes] : files) {
      const std::string path = root.path() + "/My Documents/" + name;
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      testing_files::WriteBytes(path, bytes);
    }
  }
  device::Settings settings() const {
    device::Settings settings;
    settings.watchdogSeconds = 10;
    settings.storageRoot = root.path();
    return settings;
  }
  testing_files::TempDir root;
};

}  // namespace device_testing
