// The registry hive on the host's disk: read once at start, rewritten whole on every change.
#pragma once

#include <string>

#include "storage/registry_hive.h"

namespace registry_hive {

// Reads the hive at path into root (which should be empty); no file gives an empty registry.
// A file that cannot be read or parsed is reported on stderr, naming the file and line, and
// renamed to path.damaged-N (the first N free), and root is left empty. Answers false when such
// a file could not be moved aside: it must then not be written over.
bool LoadHiveFile(const std::string& path, RegistryKey& root);

// Replaces the hive at path by the text of root atomically: a temporary file beside it,
// flushed to disk, renamed over it, the folder flushed. A failure is reported on stderr and
// leaves the old file as it was; answers false then.
bool SaveHiveFile(const std::string& path, const RegistryKey& root);

}  // namespace registry_hive
