// What an installer leaves of Hanaboe on the device: the dictionary in the device's storage and
// its path in Hanaboe's settings, so that the program's first start opens the input box at once
// instead of asking for a dictionary in its setup dialog.
#pragma once

#include <string>

namespace frontend {

// Copies the host file dictionary into the storage root's \My Documents (a file of that name
// already there is kept: it holds what learning and registration wrote into it) and, when
// Hanaboe has no settings yet, writes its device path as the setting DictPath (the other
// settings keep their defaults); settings already there are the user's and stay. Boots a
// device of its own on the root for the registry, so call it before the device that runs.
// False with a message in error when the dictionary cannot be read or copied.
bool InstallHanaboe(const std::string& root, const std::string& dictionary, std::string& error);

}  // namespace frontend
