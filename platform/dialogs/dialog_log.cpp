#include "device/dialog_log.h"

#include "dialogs/device_classes.h"
#include "dialogs/dialog_log_writer.h"

namespace device {
namespace {

struct Log {
  std::deque<DialogEvent> events;
  std::deque<size_t> serials;  // each event's number, to find it again for its answer
  size_t nextSerial = 1;
};

// Reset by RegisterDeviceClasses at the first use after each boot.
Log& TheLog() {
  static Log* log = new Log;
  return *log;
}

}  // namespace

const std::deque<DialogEvent>& DialogLog() {
  static const std::deque<DialogEvent> none;
  if (!RegisterDeviceClasses()) return none;
  return TheLog().events;
}

void ClearDialogLog() {
  Log& log = TheLog();
  log.events.clear();
  log.serials.clear();
}

size_t AddDialogEvent(DialogEvent event) {
  Log& log = TheLog();
  if (log.events.size() >= kDialogLogLimit) {
    log.events.pop_front();
    log.serials.pop_front();
  }
  log.events.push_back(std::move(event));
  log.serials.push_back(log.nextSerial);
  return log.nextSerial++;
}

void AnswerDialogEvent(size_t serial, INT_PTR answer, const std::u16string* text) {
  Log& log = TheLog();
  for (size_t i = log.serials.size(); i-- > 0;) {
    if (log.serials[i] != serial) continue;
    log.events[i].answer = answer;
    log.events[i].window = nullptr;
    if (text != nullptr) log.events[i].text = *text;
    return;
  }
}

}  // namespace device
