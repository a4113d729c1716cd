/*
 * Cuts a dictionary's bytes into lines and gathers what is wrong with them, going on after each
 * problem. CheckDictionary feeds one LineChecker with the lines in file order; the checker
 * remembers the previous reading, since order and repeats are judged against it. The reading and
 * the candidate field are checked on a copy of the line without its control bytes. FormatReport
 * only turns the finished result into text.
 */
#include "dictionary_check.h"

#include <cstdio>

#include "dictionary/dictionary_format.h"
#include "encoding/cp932.h"

namespace mkdict {
namespace {

constexpr std::string_view::size_type kNone = std::string_view::npos;

std::string Hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// The offset of the first byte of text that does not begin a code page 932 character with
// an assigned code, or kNone.
size_t FirstBadCharacter(std::string_view text) {
  // Steps over whole characters, so a trail byte is not judged alone: for 82 A0 85 40 the walk
  // accepts 0x82A0, finds no character for 0x8540 and returns 2.
  for (size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    uint16_t code = byte;
    size_t length = 1;
    if (cp932::IsLeadByte(byte)) {
      // A lead byte that ends the text has no trail byte; returning here keeps text[at + 1] inside
      // the view.
      if (at + 1 == text.size()) return at;
      code = static_cast<uint16_t>(byte << 8 | static_cast<unsigned char>(text[at + 1]));
      length = 2;
    }
    if (cp932::ToUnicode(code) < 0) return at;
    at += length;
  }
  return kNone;
}

// Borrows the FormatCheck, which must outlive it, and appends to it. Lines must be passed in file
// order with numbers from 1, because previousLine_ == 0 stands for "no reading yet".
class LineChecker {
 public:
  explicit LineChecker(FormatCheck* check) : check_(check) {}

  // line without its LF (a CR before it already cut off).
  void Check(std::string_view line, long number) {
    number_ = number;
    // The readers skip control bytes wherever they stand.
    std::string text;
    // Only the first control byte is kept, so a line gives one such problem at most. Its offset
    // counts in the line as it stands, while later offsets count in the filtered text.
    size_t control = kNone;
    for (size_t at = 0; at < line.size(); ++at) {
      if (static_cast<unsigned char>(line[at]) < 0x20) {
        if (control == kNone) control = at;
      } else {
        text += line[at];
      }
    }
    // NUL is among the bytes dropped above, so the C string cannot end early. Returning before the
    // control byte is reported leaves a tab in a comment unmentioned.
    if (LetterOfKey(text.c_str()) < 0) return;  // a comment or another ignored line
    size_t space = text.find(' ');
    if (space == kNone) {
      Report("a reading without a space and candidates: the readers ignore the line");
      return;
    }
    ++check_->readingLines;
    if (control != kNone) {
      auto byte = static_cast<unsigned char>(line[control]);
      Report(byte == '\r' ? "a CR inside the line: lines end with LF or CR LF"
                          : "control byte " + Hex(byte) + " at byte " +
                                std::to_string(control + 1) + ": the readers skip it");
    }
    CheckReading(text.substr(0, space));
    CheckField(std::string_view(text).substr(space + 1));
  }

 private:
  void Report(const std::string& what) { check_->problems.push_back({number_, what}); }

  void CheckReading(const std::string& reading) {
    if (reading.size() > static_cast<size_t>(kMaxKeyBytes)) {
      Report("reading of " + std::to_string(reading.size()) + " bytes, over " +
             std::to_string(kMaxKeyBytes));
    }
    size_t bad = FirstBadCharacter(reading);
    if (bad != kNone) {
      Report("reading is not code page 932 text at its byte " + std::to_string(bad + 1) + " (" +
             Hex(static_cast<unsigned char>(reading[bad])) + ")");
    }
    if (previousLine_ != 0) {
      // Readings ascend by their bytes taken unsigned, as std::string compares them.
      int order = reading.compare(previous_);
      if (order == 0) {
        Report("reading repeats line " + std::to_string(previousLine_));
      } else if (order < 0) {
        Report("reading out of order: it sorts before the reading of line " +
               std::to_string(previousLine_));
      }
    }
    // Stored even when out of order, so a reading is compared with its direct predecessor: after
    // かk, both あr and a following あ are reported, あ because it sorts before あr.
    previous_ = reading;
    previousLine_ = number_;
  }

  void CheckField(std::string_view field) {
    // A lone slash both begins and ends with a slash, so the two tests below would let it pass.
    if (field == "/") {
      Report("no candidate");
      return;
    }
    if (!field.starts_with('/')) Report("candidate field does not begin with a slash");
    if (!field.ends_with('/')) Report("candidate field does not end with a slash");
    if (field.starts_with('/')) field.remove_prefix(1);
    // What follows the last slash is no candidate; it is reported above.
    size_t last = field.rfind('/');
    // Leaves only pieces closed by a slash: "/亜/阿" is "亜/阿" here and becomes "亜/". With no slash
    // left the view is empty and the loop does not run.
    field = last == kNone ? std::string_view() : field.substr(0, last + 1);
    bool emptyReported = false;
    long candidates = 0;
    for (size_t slash = field.find('/'); slash != kNone; slash = field.find('/')) {
      std::string_view candidate = field.substr(0, slash);
      field.remove_prefix(slash + 1);
      // Empty pieces are reported once a line and take no number, so in "/亜//阿//" 阿 is candidate
      // 2.
      if (candidate.empty()) {
        if (!emptyReported) Report("empty candidate (two slashes in a row)");
        emptyReported = true;
        continue;
      }
      ++candidates;
      std::string which = "candidate " + std::to_string(candidates);
      if (candidate.size() > static_cast<size_t>(kMaxCandidateBytes)) {
        Report(which + " of " + std::to_string(candidate.size()) + " bytes, over " +
               std::to_string(kMaxCandidateBytes));
      }
      size_t bad = FirstBadCharacter(candidate);
      if (bad != kNone) {
        Report(which + " is not code page 932 text at its byte " + std::to_string(bad + 1) + " (" +
               Hex(static_cast<unsigned char>(candidate[bad])) + ")");
      }
    }
  }

  FormatCheck* check_;
  long number_ = 0;
  std::string previous_;  // the reading of the last reading line
  long previousLine_ = 0;
};

}  // namespace

FormatCheck CheckDictionary(std::string_view bytes) {
  FormatCheck check;
  if (bytes.size() > static_cast<uint64_t>(kMaxFileBytes)) {
    check.problems.push_back({0, std::to_string(bytes.size()) + " bytes, over " +
                                     std::to_string(kMaxFileBytes) + ": beyond 32-bit offsets"});
  }
  LineChecker checker(&check);
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // Without an LF end is npos, and npos + 1 wraps to 0: nothing would be removed and the loop
    // would not end.
    bytes.remove_prefix(end == kNone ? bytes.size() : end + 1);
    ++check.lines;
    // Cuts one CR, and only before an LF. The second CR of "\r\r\n", or a CR that ends the file,
    // stays in the line and is reported by Check.
    if (end != kNone && line.ends_with('\r')) line.remove_suffix(1);
    checker.Check(line, check.lines);
    if (end == kNone) {
      check.problems.push_back({check.lines, "no line break at the end of the file"});
    }
  }
  // An empty file ends here too, as the loop above never ran.
  if (check.readingLines == 0) {
    check.problems.push_back({0, "no reading line: the program cannot open it as a dictionary"});
  }
  return check;
}

std::string FormatReport(const FormatCheck& check, const std::string& name) {
  std::string report;
  for (const FormatProblem& problem : check.problems) {
    report += name;
    if (problem.line != 0) report += ":" + std::to_string(problem.line);
    report += ": " + problem.what + "\n";
  }
  size_t count = check.problems.size();
  report += name + ": " +
            (count == 0 ? std::string("clean")
                        : std::to_string(count) + (count == 1 ? " problem" : " problems")) +
            ", " + std::to_string(check.readingLines) + " reading lines in " +
            std::to_string(check.lines) + " lines\n";
  return report;
}

}  // namespace mkdict
