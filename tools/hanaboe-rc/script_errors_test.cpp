// Malformed scripts stop the compiler at the first fault with the file, the line and the
// reason; the command then fails and leaves no output behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "rc_testing.h"
#include "test_files.h"

namespace {

struct Fault {
  const char* name;
  std::map<std::string, std::string> files;  // the script is main.rc
  const char* file;                           // where the fault is reported
  int line;
  const char* reason;                         // a part of the message
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class MalformedScript : public ::testing::TestWithParam<Fault> {};

TEST_P(MalformedScript, StopsWithFileLineAndReason) {
  const Fault& fault = GetParam();
  testing_files::TempDir dir;
  for (const auto& [name, text] : fault.files) testing_files::WriteBytes(dir.File(name), text);
  std::string error;
  const std::string res = rc_testing::CompileWithOurs(dir.File("main.rc"), {dir.path()}, &error);
  EXPECT_EQ(res, "");
  const std::string place = dir.File(fault.file) + ":" + std::to_string(fault.line) + ": error: ";
  EXPECT_EQ(error.rfind(place, 0), 0u) << error;
  EXPECT_NE(error.find(fault.reason), std::string::npos) << error;
}

const char* kDialogEnd = "BEGIN\nEND\n";

// "#define M0 1", then each of count macros stands for the one before, twice.
std::string MacroDoublings(int count) {
  std::string text = "#define M0 1\n";
  for (int i = 1; i <= count; ++i) {
    text += "#define M" + std::to_string(i) + " M" + std::to_string(i - 1) + " | M" +
            std::to_string(i - 1) + "\n";
  }
  return text;
}

const Fault kFaults[] = {
    {"StringNotClosed", {{"main.rc", "1 DIALOG 0, 0, 1, 1\nCAPTION \"Setup\nBEGIN\nEND\n"}},
     "main.rc", 2, "string is not closed"},
    {"MissingComma", {{"main.rc", "1 DIALOG 0 0, 1, 1\nBEGIN\nEND\n"}}, "main.rc", 1,
     "expected ',' after the dialog's x"},
    {"UndefinedStyle", {{"main.rc", std::string("1 DIALOG 0, 0, 1, 1\nSTYLE WS_POPUPP\n") + kDialogEnd}},
     "main.rc", 2, "'WS_POPUPP', which no #define gives a value"},
    // A fault inside a macro's value is reported where the macro is used.
    {"UndefinedInsideMacro",
     {{"main.rc", std::string("#define BOX_STYLE (WS_MISSING | 1)\n1 DIALOG 0, 0, 1, 1\n\n"
                              "STYLE BOX_STYLE\n") + kDialogEnd}},
     "main.rc", 4, "'WS_MISSING'"},
    {"ResourceNameNotANumber", {{"main.rc", std::string("IDD_SETUP DIALOG 0, 0, 1, 1\n") + kDialogEnd}},
     "main.rc", 1, "resource name 'IDD_SETUP' is not a number"},
    {"UnsupportedType", {{"main.rc", "1 MENU\nBEGIN\nEND\n"}}, "main.rc", 1,
     "unsupported resource type MENU"},
    {"DialogEx", {{"main.rc", std::string("1 DIALOGEX 0, 0, 1, 1\n") + kDialogEnd}}, "main.rc", 1,
     "DIALOGEX is not supported"},
    {"DialogNotClosed", {{"main.rc", "1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 1, 2, 3, 4\n"}},
     "main.rc", 4, "dialog is not closed with END"},
    {"UnknownControl", {{"main.rc", "1 DIALOG 0, 0, 1, 1\nBEGIN\n  LISTBOX 1, 1, 2, 3, 4\nEND\n"}},
     "main.rc", 3, "unknown control statement LISTBOX"},
    {"CoordinateTooLarge", {{"main.rc", std::string("1 DIALOG 0, 0, 70000, 1\n") + kDialogEnd}},
     "main.rc", 1, "dialog width 70000 does not fit in 16 bits"},
    {"IconControlWithSize",
     {{"main.rc", "1 DIALOG 0, 0, 1, 1\nBEGIN\n  ICON 101, -1, 1, 2, 21, 20\nEND\n"}}, "main.rc", 3,
     "ICON in a dialog takes no size"},
    {"ControlDataBlock",
     {{"main.rc", "1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 1, 2, 3, 4\n  BEGIN\n  END\nEND\n"}},
     "main.rc", 4, "control data"},
    {"CaretKey", {{"main.rc", "1 ACCELERATORS\nBEGIN\n  \"^C\", 1\nEND\n"}}, "main.rc", 3,
     "must be one character"},
    {"LowerCaseVirtualKey", {{"main.rc", "1 ACCELERATORS\nBEGIN\n  \"j\", 1, VIRTKEY, ALT\nEND\n"}},
     "main.rc", 3, "upper-case letter or a digit"},
    {"ShiftWithoutVirtKey", {{"main.rc", "1 ACCELERATORS\nBEGIN\n  \"a\", 1, SHIFT\nEND\n"}},
     "main.rc", 3, "SHIFT and CONTROL need VIRTKEY"},
    {"UnknownAcceleratorOption",
     {{"main.rc", "1 ACCELERATORS\nBEGIN\n  \"A\", 1, VIRTKEY, ALTT\nEND\n"}}, "main.rc", 3,
     "unknown accelerator option 'ALTT'"},
    {"EmptyAcceleratorTable", {{"main.rc", "1 ACCELERATORS\nBEGIN\nEND\n"}}, "main.rc", 3,
     "accelerator table has no entries"},
    {"MissingIconFile", {{"main.rc", "\n101 ICON \"missing.ico\"\n"}}, "main.rc", 2,
     "cannot find icon file missing.ico"},
    // A \x escape can make a lone surrogate, which the message shows as U+FFFD.
    {"LoneHighSurrogateInIconName", {{"main.rc", "101 ICON \"a\\xD800b.ico\"\n"}}, "main.rc", 1,
     "the icon file's name a\xEF\xBF\xBD" "b.ico has a lone surrogate"},
    {"LoneLowSurrogateInIconName", {{"main.rc", "101 ICON \"a\\xDFFF.ico\"\n"}}, "main.rc", 1,
     "the icon file's name a\xEF\xBF\xBD.ico has a lone surrogate"},
    {"IconImageOutsideFile",
     {{"main.rc", "101 ICON \"cut.ico\"\n"},
      {"cut.ico", std::string("\0\0\1\0\1\0\20\20\4\0\1\0\4\0\50\1\0\0\26\0\0\0", 22)}},
     "main.rc", 1, "image 1 lies outside the file"},
    {"NotAnIconFile", {{"main.rc", "101 ICON \"text.ico\"\n"}, {"text.ico", "hello"}}, "main.rc", 1,
     "not an icon file"},
    {"DuplicateResource",
     {{"main.rc", std::string("5 DIALOG 0, 0, 1, 1\n") + kDialogEnd + "5 DIALOG 0, 0, 1, 1\n" + kDialogEnd}},
     "main.rc", 4, "already defined at"},
    {"MissingInclude", {{"main.rc", "\n#include \"missing.h\"\n"}}, "main.rc", 2,
     "cannot find include file missing.h"},
    {"FaultInIncludedHeader",
     {{"main.rc", "#include \"ids.h\"\n"}, {"ids.h", "#define A 1\n#define B(x) x\n"}}, "ids.h", 2,
     "macro B takes arguments"},
    {"IfdefWithoutEndif", {{"main.rc", "\n#ifdef X\n#define Y 1\n"}}, "main.rc", 2,
     "#ifdef or #ifndef without #endif"},
    {"EndifWithoutIfdef", {{"main.rc", "#endif\n"}}, "main.rc", 1, "#endif without #ifdef"},
    {"HashIf", {{"main.rc", "#if 1\n#endif\n"}}, "main.rc", 1, "#if is not supported"},
    {"MacroRedefined", {{"main.rc", "#define A 1\n#define A 2\n"}}, "main.rc", 2,
     "macro A redefined"},
    {"CommentNotClosed", {{"main.rc", "1 DIALOG 0, 0, 1, 1\n/* begins\nBEGIN\nEND\n"}}, "main.rc", 2,
     "comment opened with /* is never closed"},
    {"MalformedNumber", {{"main.rc", std::string("1 DIALOG 0, 0, 09, 1\n") + kDialogEnd}}, "main.rc",
     1, "malformed number '09'"},
    {"DivisionByZero", {{"main.rc", std::string("1 DIALOG 0, 0, 4 / (2 - 2), 1\n") + kDialogEnd}},
     "main.rc", 1, "division by zero"},
    {"StrayCharacter", {{"main.rc", std::string("1 DIALOG 0, 0, 1, 1;\n") + kDialogEnd}}, "main.rc", 1,
     "unexpected character ';'"},
    // Scripts that would exhaust the stack or the memory stop with a reason instead.
    {"ParenthesesNestedTooDeeply",
     {{"main.rc", "1 DIALOG 0, 0, " + std::string(300, '(') + "1" + std::string(300, ')') + ", 1\n" +
                      kDialogEnd}},
     "main.rc", 1, "expression nested too deeply"},
    {"MacroStandsForTooMuch", {{"main.rc", MacroDoublings(16) + "1 DIALOG 0, 0, 1, M16\n" + kDialogEnd}},
     "main.rc", 18, "macro M16 stands for more than"},
    {"BackslashAtTheEndOfAString",
     {{"main.rc", "1 DIALOG 0, 0, 1, 1\nCAPTION \"Setup\\\n\"\nBEGIN\nEND\n"}}, "main.rc", 2,
     "string is not closed on its line"},
    {"ErrorDirective", {{"main.rc", "#ifndef READY\n#error not ready\n#endif\n"}}, "main.rc", 2,
     "#error not ready"},
};

INSTANTIATE_TEST_SUITE_P(Faults, MalformedScript, ::testing::ValuesIn(kFaults),
                         [](const auto& fault) { return std::string(fault.param.name); });

// The command as the build runs it: the message on stderr, a failing status, and no output left,
// not even one from an earlier run that the build could take as up to date.
TEST(HanaboeRcCommand, FailsWithoutLeavingOutputs) {
  testing_files::TempDir dir;
  testing_files::WriteBytes(dir.File("main.rc"), "1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\" 1\nEND\n");
  testing_files::WriteBytes(dir.File("out.res"), "earlier");
  testing_files::WriteBytes(dir.File("out.cpp"), "earlier");
  const std::string command = testing_files::BinDir() + "/hanaboe-rc -o " + dir.File("out.res") +
                              " --table " + dir.File("out.cpp") + " " + dir.File("main.rc") +
                              " 2>" + dir.File("messages");
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(testing_files::ReadBytes(dir.File("messages")),
            dir.File("main.rc") + ":3: error: expected ',' after the control's text, found '1'\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.res")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.cpp")));
}

TEST(HanaboeRcCommand, WrongArgumentsGiveUsage) {
  testing_files::TempDir dir;
  for (const std::string arguments : {"", "-o", "--bogus x.rc", "-o out.res a.rc b.rc"}) {
    const std::string command = testing_files::BinDir() + "/hanaboe-rc " + arguments + " 2>" +
                                dir.File("messages");
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << arguments;
    EXPECT_NE(testing_files::ReadBytes(dir.File("messages")).find("usage: hanaboe-rc"),
              std::string::npos)
        << arguments;
  }
}

}  // namespace
