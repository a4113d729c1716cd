// A test hook that cuts the device's power in the middle of what a program does, and then
// decides what the storage kept, as a disk does that had not written everything back.
//
// While armed, the host files (below the read-ahead and the write-behind) remember, for every
// 4096-byte page written since the file's last flush, the content it had at that flush and
// after each write. At the chosen moment the power goes: that host call and every one after it
// do nothing and fail, as do opening, deleting and reading files. Restore then gives each such
// page one of its versions, chosen by the seed (any subset of the writes, page by page, a page
// never torn), and the file the size that the kept pages and its last flush give; the power is
// back. A flush makes what came before it durable: its file's pages are forgotten. Creating a
// file and deleting one are taken as durable when they happen.
#pragma once

#include <cstdint>

namespace power_cut {

constexpr int64_t kPageBytes = 4096;

// Starts remembering pages; the power goes before the n-th host write, resize or flush from
// now (1: the next one). n of 0 only counts them.
void Arm(int n);
// Whether the power went since Arm.
bool Went();
// Host writes, resizes and flushes since Arm.
int HostCalls();
// Decides each remembered page from the seed, writes the files so, and forgets everything:
// the power is back and nothing is remembered any longer.
void Restore(uint64_t seed);

}  // namespace power_cut
