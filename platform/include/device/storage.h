// The device's storage: the host directory that holds everything the device calls its files.
//
// Device paths use '\' as separator ('/' is accepted too) and resolve under the root. With the
// default root "/" the device sees the host's own file system, so the command-line tools take
// host paths as they are, and a relative path resolves against the working directory. Under
// any other root every path, relative or not, is taken from the root. A path that would leave
// the root through ".." is refused.
#pragma once

#include <optional>
#include <string>

#include "platform/win32_types.h"

namespace storage {

// Sets the device-wide root: a host directory, made absolute here. An empty text means "/".
void SetRoot(const std::string& hostDirectory);
// The current root, absolute, without a trailing separator except for "/" itself.
std::string Root();

// The host path (UTF-8) of a NUL-terminated UTF-16 device path; nothing for a path that is
// empty, is not valid UTF-16, or would leave the root.
std::optional<std::string> HostPath(const WCHAR* devicePath);

}  // namespace storage
