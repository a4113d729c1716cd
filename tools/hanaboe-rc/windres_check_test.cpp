// Our compiler against binutils' windres: the program's .res as the build leaves it, and
// scripts that use every statement form our compiler takes, must come out byte for byte the
// same.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "rc_testing.h"
#include "test_files.h"

namespace {

using rc_testing::CompileWithOurs;
using rc_testing::CompileWithWindres;
using rc_testing::FirstDifference;

class WindresCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rc_testing::WindresInstalled())
        << "x86_64-w64-mingw32-windres is missing: install binutils-mingw-w64-x86-64 "
           "(scripts/setup does)";
  }
};

TEST_F(WindresCheck, TheProgramsResFileIsWhatWindresMakesOfHanaboeRc) {
  const std::string resources = testing_files::SourceDir() + "/resources";
  std::string error;
  const std::string theirs = CompileWithWindres(resources + "/hanaboe.rc", {resources}, &error);
  ASSERT_FALSE(theirs.empty()) << error;
  const std::string ours = testing_files::ReadBytes(HANABOE_RES_FILE);
  EXPECT_EQ(FirstDifference(ours, theirs), "");
}

// A script and the files beside it; the script is "main.rc".
struct Script {
  const char* name;
  std::map<std::string, std::string> files;
};

void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

class SameBytesAsWindres : public WindresCheck, public ::testing::WithParamInterface<Script> {};

TEST_P(SameBytesAsWindres, ForEveryStatementForm) {
  testing_files::TempDir dir;
  for (const auto& [name, text] : GetParam().files) testing_files::WriteBytes(dir.File(name), text);
  // The program's icons, and one whose directory leaves planes, depth and colours out.
  const std::string icons = testing_files::SourceDir() + "/resources/";
  testing_files::CopyBytes(icons + "hanaboe.ico", dir.File("app.ico"));
  testing_files::CopyBytes(icons + "tray_state0.ico", dir.File("tray.ico"));
  std::string sparse = testing_files::ReadBytes(icons + "tray_state0.ico");
  sparse[6 + 2] = 0;                      // colour count
  sparse[6 + 3] = 7;                      // reserved
  sparse[6 + 4] = sparse[6 + 5] = 0;      // planes
  sparse[6 + 6] = sparse[6 + 7] = 0;      // bits per pixel
  testing_files::WriteBytes(dir.File("sparse.ico"), sparse);

  const std::string script = dir.File("main.rc");
  std::string error;
  const std::string theirs = CompileWithWindres(script, {dir.path()}, &error);
  ASSERT_FALSE(theirs.empty()) << "windres: " << error;
  const std::string ours = CompileWithOurs(script, {dir.path()}, &error);
  ASSERT_FALSE(ours.empty()) << error;
  EXPECT_EQ(FirstDifference(ours, theirs), "");
}

const Script kScripts[] = {
    {"DialogStylesCaptionsAndFonts",
     {{"main.rc", R"(
1 DIALOG 0, 0, 10, 10
BEGIN
END
2 DIALOG 1, 2, 3, 4
CAPTION "Caption before STYLE"
STYLE 0x00080000 | 0x40 | NOT 0x80000000
EXSTYLE 0x80000000
BEGIN
END
3 DIALOG 010, 0x10, 100 + 2 * 3, (7 - 9)
STYLE 0x80000000L
CAPTION "after" " STYLE"
FONT 8, "VurivizUdezuz"
BEGIN
END
4 DIALOG 0, 0, 1, 1
STYLE 0x40
BEGIN
END
5 DIALOG 0, 0, 1, 1
FONT 9, L"Face"
STYLE NOT 0x40
BEGIN
END
6 DIALOG 0, 0, 2 | 1 + 1, 6 & 3 | 8 ^ 1
CAPTION "quotes "" and \" escapes\n\t\\"
{
}
)"}}},
    {"ControlStatements",
     {{"main.rc", R"(
1 DIALOG 0, 0, 200, 100
STYLE 0x80000000 | 0x40
FONT 8, "F"
BEGIN
  PUSHBUTTON "P", 10, 1, 2, 3, 4
  PUSHBUTTON "P", 11, 1, 2, 3, 4, 0x300 | NOT 0x00010000
  DEFPUSHBUTTON "D", 12, 1, 2, 3, 4
  DEFPUSHBUTTON "D", 13, 1, 2, 3, 4, 0x300, 0x4
  CHECKBOX "C", 14, 1, 2, 3, 4
  CHECKBOX "C", 15, 1, 2, 3, 4, 0x20
  AUTOCHECKBOX "A", 16, 1, 2, 3, 4
  AUTOCHECKBOX "A", 17, 1, 2, 3, 4, 0x220
  RADIOBUTTON "R", 18, 1, 2, 3, 4
  RADIOBUTTON "R", 19, 1, 2, 3, 4, 0x20
  AUTORADIOBUTTON "R", 20, 1, 2, 3, 4
  AUTORADIOBUTTON "R", 21, 1, 2, 3, 4, 0x20
  GROUPBOX "G", 22, 1, 2, 3, 4
  GROUPBOX "G", 23, 1, 2, 3, 4, 0x00800000
  EDITTEXT 24, 1, 2, 3, 4
  EDITTEXT 25, 1, 2, 3, 4, 0x2000 | NOT 0x00800000
  LTEXT "L", 26, 1, 2, 3, 4
  LTEXT "L", 27, 1, 2, 3, 4, 0x00800000
  CTEXT "C", 28, 1, 2, 3, 4
  CTEXT "C", 29, 1, 2, 3, 4, NOT 0x10000000
  RTEXT "R", 30, 1, 2, 3, 4
  RTEXT "R", 31, 1, 2, 3, 4, 0x00800000, 0x20
  ICON 101, -1, 5, 6
  ICON "named", 32, 5, 6
  CONTROL 101, -1, "Static", 3, 157, 57, 21, 20
  CONTROL "", 33, "edit", 0x80 | NOT 0x10000000, 1, 2, 3, 4
  CONTROL L"wide", 34, "MyClass", 0, -1, -2, 65535, 3, 0x200
  LTEXT "more" " than one", 35, 1, 2, 3, 4
END
)"}}},
    {"AcceleratorTables",
     {{"main.rc", R"(
LANGUAGE 0x11, 0x01
7 ACCELERATORS
BEGIN
  "J", 10005, VIRTKEY, ALT, NOINVERT
  "S", 40002, NOINVERT, ALT, VIRTKEY
  "a", 3
  "b", 4, ALT
  65, 5, ASCII
  0x70, 6, VIRTKEY, SHIFT, CONTROL
  "9", 7, VIRTKEY CONTROL
END
LANGUAGE 9, 1
7 ACCELERATORS
{
  "X", 40001, VIRTKEY, ALT, NOINVERT
}
)"}}},
    {"IconsNumberedInScriptOrder",
     {{"main.rc", R"(
105 ICON "tray.ico"
101 ICON "app.ico"
104 ICON "sparse.ico"
1 DIALOG 0, 0, 1, 1
BEGIN
END
)"}}},
    {"PreprocessorAndComments",
     {{"main.rc", R"(// A line comment
#include "ids.h"
#include "ids.h"  /* once only */
#define STYLE_OF_BOX (BOX_POPUP | \
                      BOX_BORDER)
#ifdef NOT_DEFINED
#include "missing.h"
this is left out, "even /* this"

#else
#define CHOSEN 3
#endif
#ifndef CHOSEN
#error not reached
#endif
#undef CHOSEN
#define CHOSEN 4
/* A block
   comment */
IDD_BOX DIALOG 0, 0, CHOSEN, SIZE
STYLE STYLE_OF_BOX
BEGIN
  CONTROL "x", IDC_ONE, "Button", NOT WS_VISIBLE, 1, 2, 3, 4 // after a control
END
)"},
      {"ids.h", R"(#pragma once
#define IDD_BOX 102
#define IDC_ONE (1000 + 1)
#define BOX_POPUP 0x80000000L
#define BOX_BORDER 0x00800000L
#define WS_VISIBLE 0x10000000L
#define SIZE HALF + HALF
#define HALF 8
)"}}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, SameBytesAsWindres, ::testing::ValuesIn(kScripts),
                         [](const auto& script) { return std::string(script.param.name); });

}  // namespace
