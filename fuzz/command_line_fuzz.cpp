// Takes its input as a command line of UTF-16 units (two bytes each, little-endian), copies it
// as the program does at start-up and splits it, and stops on the first of these:
// - a count below 1 or above the table's 10 entries, or an entry 0 that is not empty;
// - an argument that does not start inside the copy, or whose NUL terminator lies beyond it;
// - a copy that is not terminated within its 512 units, or that differs from the line's first
//   511 units anywhere but where the splitter put a NUL (a separator or a closing quote);
// - a table entry beyond the count that was written;
// - an argument that holds a blank or tab without being quoted (as a walk of the line tells),
//   or a quoted one that holds a quote;
// - a second split of a fresh copy of the same line that gives another count or other arguments.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool InsideCopy(const WCHAR* unit) {
  return unit >= CommandLineCopy && unit < CommandLineCopy + kCommandLineUnits;
}

struct Split {
  int count = 0;
  std::vector<std::u16string> arguments;
};

Split SplitOnce(const std::vector<WCHAR>& line) {
  CopyCommandLine(line.data());
  std::vector<WCHAR> copied(CommandLineCopy, CommandLineCopy + kCommandLineUnits);
  const WCHAR* marker = reinterpret_cast<const WCHAR*>(&marker);  // never a real entry
  for (const WCHAR*& entry : ArgumentTable) entry = marker;
  ArgumentCount = -1;
  SplitCommandLine(CommandLineCopy, &ArgumentCount, ArgumentTable);

  Check(ArgumentCount >= 1 && ArgumentCount <= kArgumentEntries);
  Check(ArgumentTable[0] != nullptr && ArgumentTable[0] != marker && ArgumentTable[0][0] == 0);
  for (int i = ArgumentCount; i < kArgumentEntries; ++i) Check(ArgumentTable[i] == marker);

  // The copy is the line's first 511 units, terminated, whatever the line held after them.
  size_t length = 0;
  while (length < kCommandLineUnits - 1 && line[length] != 0) ++length;
  Check(copied[length] == 0);
  Check(std::memcmp(copied.data(), line.data(), length * sizeof(WCHAR)) == 0);

  // The splitter only writes NULs, and only over separators and quotes.
  for (size_t i = 0; i < kCommandLineUnits; ++i) {
    if (CommandLineCopy[i] == copied[i]) continue;
    Check(CommandLineCopy[i] == 0 && i < length);
    Check(copied[i] == u' ' || copied[i] == u'\t' || copied[i] == u'"');
  }

  // Where a quoted argument starts: right after a quote that stands where an argument may
  // begin (the line's start, or after a blank, tab or closing quote outside any argument).
  std::vector<bool> quotedAt(kCommandLineUnits + 1, false);
  for (size_t i = 0, inside = 0, isQuoted = 0; i < length; ++i) {
    WCHAR unit = copied[i];
    if (!inside) {
      if (unit == u' ' || unit == u'\t') continue;
      inside = 1;
      isQuoted = unit == u'"';
      if (isQuoted) quotedAt[i + 1] = true;
    } else if (isQuoted ? unit == u'"' : unit == u' ' || unit == u'\t') {
      inside = 0;
    }
  }

  Split split;
  split.count = ArgumentCount;
  for (int i = 1; i < ArgumentCount; ++i) {
    const WCHAR* argument = ArgumentTable[i];
    Check(InsideCopy(argument));
    const WCHAR* end = argument;
    while (InsideCopy(end) && *end != 0) ++end;
    Check(InsideCopy(end));
    bool quoted = quotedAt[argument - CommandLineCopy];
    for (const WCHAR* unit = argument; unit < end; ++unit) {
      if (quoted) {
        Check(*unit != u'"');
      } else {
        Check(*unit != u' ' && *unit != u'\t');
      }
    }
    // Arguments follow one another in the copy.
    if (i > 1) Check(argument > ArgumentTable[i - 1]);
    split.arguments.emplace_back(argument, end);
  }
  return split;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<WCHAR> line(size / 2 + 1, 0);
  for (size_t i = 0; i + 1 < size; i += 2) {
    line[i / 2] = static_cast<WCHAR>(data[i] | (data[i + 1] << 8));
  }
  Split first = SplitOnce(line);
  Split second = SplitOnce(line);
  Check(first.count == second.count && first.arguments == second.arguments);
  return 0;
}
