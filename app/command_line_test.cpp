// The command line cut into arguments: blanks, tabs and quotes, and lines longer than the copy
// or with more arguments than the table.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::u16string> Split(std::u16string line) {
  line.push_back(0);
  const WCHAR* table[kArgumentEntries] = {};
  int count = -1;
  SplitCommandLine(line.data(), &count, table);
  std::vector<std::u16string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(table[i]);
  return arguments;
}

TEST(CommandLineTest, BlanksTabsAndQuotesSeparateTheArguments) {
  struct Case {
    std::u16string line;
    std::vector<std::u16string> arguments;  // entry 0 first
  };
  const Case cases[] = {
      {u"", {u""}},
      {u"  \t ", {u""}},
      {u"500 97", {u"", u"500", u"97"}},
      {u"\t500\t\t97  ", {u"", u"500", u"97"}},
      {u"\"500\" 97", {u"", u"500", u"97"}},
      {u"\"a b\tc\"d e", {u"", u"a b\tc", u"d", u"e"}},  // the closing quote ends it
      {u"\"\" 97", {u"", u"", u"97"}},
      {u"ab\"cd ef", {u"", u"ab\"cd", u"ef"}},  // a quote inside is a character
      {u"\"not closed 97", {u"", u"not closed 97"}},
      {u"500 \"", {u"", u"500", u""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Split(c.line), c.arguments) << std::string(c.line.begin(), c.line.end());
  }
}

TEST(CommandLineTest, AfterTheNinthArgumentTheRestIsNotSplit) {
  std::u16string line = u"1 2 3 4 5 6 7 8 9 10 11 12";
  line.push_back(0);
  const WCHAR* table[kArgumentEntries + 1] = {};
  const WCHAR* const beyond = reinterpret_cast<const WCHAR*>(&line);  // never written
  table[kArgumentEntries] = beyond;
  int count = 0;
  SplitCommandLine(line.data(), &count, table);
  EXPECT_EQ(count, kArgumentEntries);
  EXPECT_EQ(std::u16string(table[9]), u"9");
  EXPECT_EQ(std::u16string(table[9] + 2), u"10 11 12");
  EXPECT_EQ(table[kArgumentEntries], beyond);
}

TEST(CommandLineTest, TheCopyKeepsWhatFitsAndItsTerminator) {
  const std::u16string line(kCommandLineUnits + 100, u'7');
  CopyCommandLine(line.c_str());
  EXPECT_EQ(std::u16string(CommandLineCopy), line.substr(0, kCommandLineUnits - 1));
  CopyCommandLine(u"500 97");
  EXPECT_EQ(std::u16string(CommandLineCopy), u"500 97");
  CopyCommandLine(nullptr);
  EXPECT_EQ(std::u16string(CommandLineCopy), u"");
}

}  // namespace
