// The host files' side of the power-cut hook (device/power_cut.h). Every function takes the
// host path of the file; callers hold the file table's lock.
#pragma once

#include <cstdint>
#include <string>

namespace storage::power_cut_state {

// Whether a host call may go ahead; counts it, and cuts the power at the armed call. Answers
// false once the power is gone.
bool Admit();
// Whether the power is gone (for reads, opens and deletes, which are not counted).
bool Off();
// Before a write of count bytes at offset to the file behind descriptor: remembers the pages'
// content as of the last flush. After it: their new content.
void BeforeWrite(const std::string& path, int descriptor, int64_t offset, size_t count);
void AfterWrite(const std::string& path, int descriptor, int64_t offset, size_t count);
// The file's size changed, was flushed, was created afresh or deleted: what was remembered of
// it is durable now.
void Durable(const std::string& path);

}  // namespace storage::power_cut_state
