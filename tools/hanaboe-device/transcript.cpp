/*
 * Writes a run's transcript line by line, with events and failures indented under the step they
 * belong to. A failure goes to both streams: marked in the transcript, and as file, line and
 * message on the error stream. Quote puts UTF-16 text on one line, escaping what would break it or
 * could not be shown.
 */
#include "tools/hanaboe-device/transcript.h"

#include "encoding/utf16.h"
#include "encoding/utf8.h"

namespace frontend {

void Transcript::Heading(const std::string& name) { Write("[" + name + "]"); }

void Transcript::Step(const Command& command) {
  Write("[" + std::to_string(command.line) + "] " + command.source);
}

void Transcript::Event(const std::string& text) { Write("  " + text); }

void Transcript::Failure(const std::string& file, int line, const std::string& message) {
  Write("  FAILED: " + message);
  std::fprintf(errors_, "%s:%d: %s\n", file.c_str(), line, message.c_str());
  std::fflush(errors_);
}

void Transcript::Write(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  // A line at a time: a driver reading the viewer's transcript sees each repaint as it comes.
  std::fflush(out_);
}

std::string Quote(std::u16string_view text) {
  std::string quoted = "\"";
  size_t runStart = 0;  // units printed as they are, up to the next escape
  auto flush = [&](size_t end) {
    quoted += utf8::FromUtf16(text.substr(runStart, end - runStart));
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // Both units of a pair stay in the current run, so only an unpaired surrogate reaches the hex
    // escape below.
    if (utf16::IsPairAt(text, i)) {
      ++i;
      continue;
    }
    const char* escape = unit == u'"'    ? "\\\""
                         : unit == u'\\' ? "\\\\"
                         : unit == u'\n' ? "\\n"
                         : unit == u'\r' ? "\\r"
                         : unit == u'\t' ? "\\t"
                                         : nullptr;
    char hex[8] = {};
    if (escape == nullptr && (unit < 0x20 || unit == 0x7F || utf16::IsSurrogate(unit))) {
      std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(unit));
      escape = hex;
    }
    if (escape == nullptr) continue;
    flush(i);
    quoted += escape;
    runStart = i + 1;
  }
  flush(text.size());
  return quoted + "\"";
}

}  // namespace frontend
