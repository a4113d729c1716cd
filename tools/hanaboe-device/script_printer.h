// A parsed script written back in the script language: one line per command, every text
// quoted, keys by their canonical names. Parsing what it prints gives the same commands.
//
//   PrintCommand({kKey, keys {Ctrl+V}, {Enter}})      "key Ctrl+V Enter"
//   PrintCommand({kExpectNotepad, text u"a\r\nb"})    "expect notepad \"a\\r\\nb\""
#pragma once

#include <string>
#include <vector>

#include "tools/hanaboe-device/script.h"

namespace frontend {

std::string PrintCommand(const Command& command);
// Every command's line, each ended with LF.
std::string PrintScript(const Script& script);

// True when the commands do the same, wherever and however they were written: their lines
// and sources are left out.
bool SameCommands(const std::vector<Command>& a, const std::vector<Command>& b);

}  // namespace frontend
