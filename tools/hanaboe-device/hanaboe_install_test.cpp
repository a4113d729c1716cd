// hanaboe-device --install-hanaboe: the dictionary copied into the device's storage and its
// path in Hanaboe's settings, as an installer leaves them; settings already there stay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "process_testing.h"
#include "test_files.h"

namespace {

using process_testing::Finished;
using testing::HasSubstr;
using testing_files::ReadBytes;
using testing_files::TempDir;
using testing_files::WriteBytes;

Finished RunInstalled(const TempDir& dir, const std::string& dictionary, const std::string& script) {
  WriteBytes(dir.File("test.script"), script);
  return process_testing::Run({HANABOE_DEVICE, "--headless", "--script", dir.File("test.script"),
                               "--root", dir.File("root"), "--install-hanaboe", dictionary});
}

TEST(HanaboeInstallTest, CopiesTheDictionaryAndWritesItsPathOnce) {
  TempDir dir;
  WriteBytes(dir.File("small.dic"), "first");
  Finished run = RunInstalled(dir, dir.File("small.dic"),
                              "expect registry Software\\Tovimo\\Hanaboe DictPath "
                              "\"\\\\My Documents\\\\small.dic\"\n");
  EXPECT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_EQ(ReadBytes(dir.File("root/My Documents/small.dic")), "first");

  // Installed again: a file in the storage holds what the program wrote into it, and the
  // settings there are the user's.
  WriteBytes(dir.File("root/My Documents/small.dic"), "learned");
  run = RunInstalled(dir, dir.File("small.dic"), "wait 0\n");
  EXPECT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_EQ(ReadBytes(dir.File("root/My Documents/small.dic")), "learned");
  WriteBytes(dir.File("large.dic"), "second");
  run = RunInstalled(dir, dir.File("large.dic"),
                     "expect registry Software\\Tovimo\\Hanaboe DictPath "
                     "\"\\\\My Documents\\\\small.dic\"\n");
  EXPECT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_EQ(ReadBytes(dir.File("root/My Documents/large.dic")), "second");
}

TEST(HanaboeInstallTest, AMissingDictionaryIsAWrongCommandLine) {
  TempDir dir;
  Finished run = RunInstalled(dir, dir.File("missing.dic"), "wait 0\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.errors, HasSubstr("cannot install Hanaboe: no dictionary file at " +
                                    dir.File("missing.dic")));
  EXPECT_EQ(run.output, "");
}

}  // namespace
