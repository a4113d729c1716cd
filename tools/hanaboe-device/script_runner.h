// The script runner: carries out a parsed script's commands on the booted device, one at a
// time, letting the device come to rest after each (after each key, for keys and typed text,
// as a person types), and prints the transcript.
//
//   Transcript transcript(stdout, stderr);
//   ScriptRunner runner(phone, InstalledPrograms(), transcript);
//   bool passed = runner.Run(script);   // false: an expectation failed, or a step could not be
//   done
#pragma once

#include <string>
#include <vector>

#include "device/device.h"
#include "tools/hanaboe-device/device_observer.h"
#include "tools/hanaboe-device/script.h"
#include "tools/hanaboe-device/transcript.h"

namespace frontend {

class ScriptRunner {
 public:
  ScriptRunner(device::Device& phone, std::vector<device::Program> programs,
               Transcript& transcript);

  // Runs every command in order; a failed expectation or a step that cannot be done (a window
  // that is not there, a screenshot that cannot be written) is reported and the run goes on.
  // It stops early only when the device does not come to rest. False after any failure.
  bool Run(const Script& script);
  // Lets the device come to rest and reads what it did; false when it does not (a task that
  // sleeps in a loop under the virtual clock).
  bool Settle();
  DeviceObserver& observer() { return observer_; }

 private:
  // "" when the command did what it says; otherwise what went wrong.
  std::string Execute(const Command& command);
  std::string Tap(const Command& command);
  std::string Expect(const Command& command);

  device::Device& phone_;
  std::vector<device::Program> programs_;
  Transcript& transcript_;
  DeviceObserver observer_;
  bool restless_ = false;  // the device did not come to rest: nothing more can be done
};

}  // namespace frontend
