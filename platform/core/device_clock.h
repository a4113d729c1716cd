// The device clock: milliseconds since boot, either virtual (moved only by the scheduler, so
// waits cost no host time) or the host's steady clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace device {

class DeviceClock {
 public:
  explicit DeviceClock(bool real);

  bool real() const { return real_; }
  uint64_t Now() const;
  // Virtual: jumps to ms (never back). Real: waits on the host until ms.
  void AdvanceTo(uint64_t ms);

 private:
  bool real_;
  std::chrono::steady_clock::time_point boot_;
  uint64_t virtualNow_ = 0;  // ms since boot under the virtual clock
};

}  // namespace device
