// Each start of the program is a task of its own: its composition, dictionary and table
// matchers are its own, and a start on a device booted later begins from fresh ones.
#include <string>

#include "conversion/composition.h"
#include "device_test_support.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionary_testing.h"
#include "sjis_text.h"
#include "test_files.h"

namespace {

class PerStartTest : public device_testing::DeviceTest {};

std::string KanaOf(Composition& composition) {
  char kana[256];
  composition.KanaText(0, kana, sizeof kana);
  return testing_files::Utf8(kana);
}

TEST_F(PerStartTest, TwoStartsKeepCompositionsOfTheirOwn) {
  device_testing::TestApp& first = StartApp("first");
  device_testing::TestApp& second = StartApp("second");
  std::string firstSees, secondSees, secondSeesAfter;
  RunOn(first, [&] {
    for (char c : std::string("ka")) TheComposition.AddChar(c);
    firstSees = KanaOf(TheComposition);
  });
  RunOn(second, [&] {
    secondSees = KanaOf(TheComposition);
    TheComposition.AddChar('n');
    TheComposition.AddChar('a');
    secondSeesAfter = KanaOf(TheComposition);
  });
  RunOn(first, [&] { firstSees += "|" + KanaOf(TheComposition); });
  EXPECT_EQ("か|か", firstSees);
  EXPECT_EQ("", secondSees);
  EXPECT_EQ("な", secondSeesAfter);
}

TEST_F(PerStartTest, AStartFindsNoDictionaryOpenedByAnother) {
  testing_files::TempDir dir;
  const std::string path = dir.File("fixture.dic");
  testing_files::WriteBytes(path, dictionary_testing::SjisLines({"かんじ /漢字/"}));
  device_testing::TestApp& first = StartApp("first");
  device_testing::TestApp& second = StartApp("second");
  int opened = 0;
  bool secondHasAFile = true;
  RunOn(first, [&] { opened = TheDictionary.Open(testing_files::Utf16(path).c_str()); });
  RunOn(second, [&] { secondHasAFile = TheDictionary.file != INVALID_HANDLE_VALUE; });
  RunOn(first, [&] { TheDictionary.Close(); });
  EXPECT_EQ(1, opened);
  EXPECT_FALSE(secondHasAFile);
}

}  // namespace
