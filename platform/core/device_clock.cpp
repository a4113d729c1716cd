/*
 * Counts milliseconds from a source fixed at construction, so callers use Now and AdvanceTo alike
 * for virtual and host time.
 */
#include "core/device_clock.h"

#include <thread>

namespace device {

DeviceClock::DeviceClock(bool real) : real_(real), boot_(std::chrono::steady_clock::now()) {}

uint64_t DeviceClock::Now() const {
  if (!real_) return virtualNow_;
  auto elapsed = std::chrono::steady_clock::now() - boot_;
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void DeviceClock::AdvanceTo(uint64_t ms) {
  if (real_) {
    // The deadline is absolute, so one already past returns at once.
    std::this_thread::sleep_until(boot_ + std::chrono::milliseconds(ms));
  } else if (ms > virtualNow_) {
    virtualNow_ = ms;
  }
}

}  // namespace device
