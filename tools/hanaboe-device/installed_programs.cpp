/*
 * Builds the program list anew on each call, in a fixed order, and looks up names in whichever
 * list the caller passes in.
 */
#include "tools/hanaboe-device/installed_programs.h"

#include "device/cooperating_demo_app.h"
#include "device/notepad_app.h"
#include "device/stand_in_app.h"
#include "platform/win32.h"
#include "resources/hanaboe_resources.h"

namespace frontend {

std::vector<device::Program> InstalledPrograms() {
  return {device::NotepadProgram(), device::CooperatingDemoProgram(), device::StandInProgram(),
          device::Program{"hanaboe", WinMain, &kHanaboeResources}};
}

std::vector<std::string> ProgramNames(const std::vector<device::Program>& programs) {
  std::vector<std::string> names;
  for (const device::Program& program : programs) names.push_back(program.name);
  return names;
}

// The pointer leads into the caller's vector, so it holds only while that vector lives unchanged.
// Names must match exactly, case included.
const device::Program* FindProgram(const std::vector<device::Program>& programs,
                                   std::string_view name) {
  for (const device::Program& program : programs) {
    if (program.name == name) return &program;
  }
  return nullptr;
}

}  // namespace frontend
