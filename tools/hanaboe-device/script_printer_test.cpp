// The script printer: each form of a command written back as the parser reads it, and scripts
// that come back as the same commands.
#include "tools/hanaboe-device/script_printer.h"

#include <gtest/gtest.h>

#include "test_files.h"
#include "tools/hanaboe-device/script_testing.h"

namespace {

using frontend::PrintScript;
using frontend::Script;

using script_testing::Parsed;

TEST(ScriptPrinterTest, EachFormIsWrittenInItsCanonicalForm) {
  const struct {
    const char* written;
    const char* printed;
  } cases[] = {
      {"start notepad", "start \"notepad\""},
      {"start demo 41263", "start \"demo\" \"41263\""},
      {"start demo \"\"", "start \"demo\""},
      {"key alt+j ctrl+shift+tab return esc f12 ; / a 0",
       "key Alt+J Ctrl+Shift+Tab Enter Escape F12 ; / A 0"},
      {"hold control", "hold Ctrl"},
      {"release Alt", "release Alt"},
      {"type \"a \\\"b\\\" \\\\\\n\"", "type \"a \\\"b\\\" \\\\\\n\""},
      {"tap 0 100000", "tap 0 100000"},
      {"tap class \"Pocket Word\"", "tap class \"Pocket Word\""},
      {"tap title Yes 4 5", "tap title \"Yes\" 4 5"},
      {"tap tray Hanaboe", "tap tray \"Hanaboe\""},
      {"tap launcher demo", "tap launcher \"demo\""},
      {"tap ok title X", "tap ok title \"X\""},
      {"tap close class Dialog", "tap close class \"Dialog\""},
      {"wait 0042", "wait 42"},
      {"screenshot a.png", "screenshot \"a.png\""},
      {"screenshot \"b c.png\" class Dialog", "screenshot \"b c.png\" class \"Dialog\""},
      {"clipboard \"\\u3042\\u0001\\u007f\\r\\t\"", "clipboard \"あ\\u0001\\u007F\\r\\t\""},
      {"clipboard \"\\uD83C\\uDF38 \\uD800\"", "clipboard \"🌸 \\uD800\""},  // a pair, a lone half
      {"clipboard \"\\u0000\"", "clipboard \"\\u0000\""},
      {"watch title 日本", "watch title \"日本\""},
      {"expect shows class PWDocument abc", "expect shows class \"PWDocument\" \"abc\""},
      {"expect notepad \"\"", "expect notepad \"\""},
      {"expect clipboard x", "expect clipboard \"x\""},
      {"expect received title T abc", "expect received title \"T\" \"abc\""},
      {"expect message-box \"Received 2 messages\"", "expect message-box \"Received 2 messages\""},
      {"expect beeps 2", "expect beeps 2"},
      {"expect visible class CoopDemo", "expect visible class \"CoopDemo\""},
      {"expect hidden title Uninstall", "expect hidden title \"Uninstall\""},
  };
  for (const auto& c : cases) {
    const Script script = Parsed(c.written);
    ASSERT_EQ(script.commands.size(), 1u) << c.written;
    const std::string printed = PrintScript(script);
    EXPECT_EQ(printed, std::string(c.printed) + "\n") << c.written;
    EXPECT_TRUE(frontend::SameCommands(Parsed(printed).commands, script.commands)) << c.written;
  }
}

// The demo script, with its comments and blank lines, comes back as the same commands, and
// printing those again gives the same text.
TEST(ScriptPrinterTest, TheDemoScriptComesBackAsTheSameCommands) {
  const Script demo = Parsed(testing_files::ReadBytes(
      testing_files::SourceDir() + "/tools/hanaboe-device/demo/notepad.script"));
  ASSERT_GT(demo.commands.size(), 5u);
  const Script again = Parsed(PrintScript(demo));
  EXPECT_TRUE(frontend::SameCommands(again.commands, demo.commands));
  EXPECT_EQ(PrintScript(again), PrintScript(demo));
  // A changed command is told apart.
  Script changed = again;
  changed.commands.back().text += u"x";
  changed.commands.back().number += 1;
  EXPECT_FALSE(frontend::SameCommands(changed.commands, demo.commands));
}

}  // namespace
