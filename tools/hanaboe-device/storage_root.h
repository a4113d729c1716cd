// The host folder behind the device's storage: the one given, or the per-user data folder
// ($XDG_DATA_HOME/hanaboe, else ~/.local/share/hanaboe), made when missing.
#pragma once

#include <string>

namespace frontend {

// The folder, made with its parents when missing; false with a message in error when there
// is no home to put it in or it cannot be made.
bool PrepareStorageRoot(const std::string& given, std::string& root, std::string& error);

}  // namespace frontend
