// Where the registry hive lives on the host, and a fresh start of the registry.
//
// The hive is the file "registry.reg" in the storage root unless a path is set here. It is read
// at the first registry call, and read again when the hive path (or the storage root) has
// changed since: a different hive is a different device.
#pragma once

#include <string>

// Uses the hive at hostPath from the next registry call on; an empty path goes back to
// "registry.reg" in the storage root.
void SetRegistryHivePath(const std::string& hostPath);

// The host path of the hive the next registry call uses.
std::string RegistryHivePath();

// Forgets every key and open handle, as a fresh start of the device does: the next registry
// call reads the hive file again.
void ReloadRegistry();
