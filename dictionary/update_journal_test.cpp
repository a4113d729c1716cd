// Updates cut short: by a power cut at any host call of a registration or a learning, with the
// storage keeping any of the versions of each page written since the last flush, and by a
// failed call of the record. After the next open the file is as it was or as the update made
// it, byte for byte, and no record is left beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "device/file_faults.h"
#include "device/power_cut.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionary_testing.h"
#include "dictionary/update_journal.h"
#include "test_files.h"

namespace {

using dictionary_testing::FindEntry;
using testing_files::Sjis;

// The first bytes of the converted SKK-JISYO.L, ended at a line break: several segments of a
// shift, and fields that cross a storage page.
std::string DictionaryStart(size_t bytes) {
  std::string whole = testing_files::ReadBytes(testing_files::DefaultDictionaryPath());
  if (bytes >= whole.size()) return whole;
  return whole.substr(0, whole.rfind('\n', bytes) + 1);
}

class PowerCutTest : public dictionary_testing::DictionaryTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(testing_files::DefaultDictionaryPath()));
    original = DictionaryStart(300000);
  }
  ~PowerCutTest() override { file_faults::Disarm(); }

  bool JournalLeft() const { return std::filesystem::exists(path + ".journal"); }

  // Runs update on a fresh copy with the power cut before host call `moment` (0: never), the
  // storage decided by seed; then opens the file again. Answers the file's bytes.
  template <typename Update>
  std::string CutAt(int moment, uint64_t seed, Update update) {
    EXPECT_EQ(OpenBytes(original), 1);
    power_cut::Arm(moment);
    update();
    dictionary.Close();
    power_cut::Restore(seed);
    EXPECT_EQ(Reopen(), 1) << "moment " << moment << ", seed " << seed;
    EXPECT_FALSE(JournalLeft()) << "moment " << moment << ", seed " << seed;
    return FileBytes();
  }

  // The host calls of a whole update.
  template <typename Update>
  int HostCallsOf(Update update) {
    EXPECT_EQ(OpenBytes(original), 1);
    power_cut::Arm(0);
    update();
    int calls = power_cut::HostCalls();
    power_cut::Restore(0);
    return calls;
  }

  // The first reading whose field of three or more candidates crosses a storage page.
  std::string ReadingAcrossAPage() const {
    for (size_t line = 0; line < original.size();) {
      size_t end = original.find('\n', line);
      size_t space = original.find(' ', line);
      if (original[line] == '\x82' && space < end &&
          (space + 1) / kStoragePageBytes != (end - 2) / kStoragePageBytes &&
          std::count(original.begin() + space, original.begin() + end, '/') >= 4) {
        return original.substr(line, space - line);
      }
      line = end + 1;
    }
    return "";
  }
  // Learning the entry's last candidate.
  int LearnLast(const std::string& reading) {
    if (dictionary.LoadLetter(reading.c_str()) != 1) return -1;
    DictEntry* entry = FindEntry(dictionary, reading);
    entry->candidates.MoveToFront(entry->candidates.Nth(entry->candidates.count - 1));
    return dictionary.SaveEntry(entry);
  }

  std::string original;
};

TEST_F(PowerCutTest, ARegistrationNearTheStartEndsAsBeforeOrWithTheWord) {
  // The file's second reading line: its block starts near the file's start.
  size_t second = original.find("\n\x82", original.find("\n\x82") + 1) + 1;
  std::string reading = original.substr(second, original.find(' ', second) - second) + Sjis("ぁ");
  const std::string word = Sjis("試験語");
  auto update = [&] { dictionary.AddWord(reading.c_str(), word.c_str()); };
  int calls = HostCallsOf(update);
  ASSERT_GT(calls, 10);
  std::string expected = original;
  size_t after = original.find('\n', second) + 1;
  expected.insert(after, reading + " /" + word + "/\r\n");
  ASSERT_EQ(FileBytes(), expected) << "the uncut registration";

  const char* asked = std::getenv("HANABOE_POWER_CUTS");
  const int cuts = asked != nullptr ? std::atoi(asked) : 1000;
  int before = 0, with = 0;
  for (int cut = 0; cut < cuts; ++cut) {
    int moment = 1 + static_cast<int>(static_cast<int64_t>(cut) * calls / cuts);
    std::string bytes = CutAt(moment, 1000 + cut, update);
    if (bytes == original) {
      before += 1;
    } else {
      ASSERT_TRUE(bytes == expected) << "moment " << moment << " of " << calls << ", seed "
                                     << 1000 + cut << ": " << bytes.size() << " bytes";
      with += 1;
    }
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(with, 0);
  std::printf("%d cuts over %d host calls: %d as before, %d with the word\n", cuts, calls,
              before, with);
}

TEST_F(PowerCutTest, ALearningOfAFieldAcrossAPageEndsOneWayOrTheOther) {
  std::string reading = ReadingAcrossAPage();
  ASSERT_FALSE(reading.empty());
  auto update = [&] { LearnLast(reading); };
  int calls = HostCallsOf(update);
  std::string learned = FileBytes();
  ASSERT_NE(learned, original);
  int before = 0, after = 0;
  for (int moment = 1; moment <= calls + 1; ++moment) {
    for (uint64_t seed = 0; seed < 40; ++seed) {
      std::string bytes = CutAt(moment, seed, update);
      ASSERT_TRUE(bytes == original || bytes == learned) << "moment " << moment << ", seed " << seed;
      (bytes == original ? before : after) += 1;
    }
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

// Every call of a recorded learning fails in turn: the learning is refused and the file
// unchanged, or (a failed flush) written; the next open leaves no record.
TEST_F(PowerCutTest, AFailedCallOfARecordedLearningLeavesTheFieldWhole) {
  std::string reading = ReadingAcrossAPage();
  ASSERT_FALSE(reading.empty());
  ASSERT_EQ(OpenBytes(original), 1);
  ASSERT_EQ(LearnLast(reading), 1);
  const std::string learned = FileBytes();
  for (int call = 1;; ++call) {
    ASSERT_EQ(OpenBytes(original), 1);
    ASSERT_EQ(dictionary.LoadLetter(reading.c_str()), 1);
    file_faults::FailCall(FileCall::kAny, call);
    int result = LearnLast(reading);
    if (!file_faults::Fired()) {
      EXPECT_EQ(result, 1);
      EXPECT_FALSE(JournalLeft());
      EXPECT_GT(call, 5);  // the record's seek, writes and flush came first
      break;
    }
    EXPECT_EQ(result, 0) << call;
    std::string bytes = FileBytes();
    if (file_faults::FiredCall() != FileCall::kFlush) {
      EXPECT_TRUE(bytes == original) << call;
    }
    ASSERT_EQ(Reopen(), 1);
    EXPECT_FALSE(JournalLeft()) << call;
    // The next open writes a recorded field whole; one never recorded stays as it was.
    bytes = FileBytes();
    EXPECT_TRUE(bytes == original || bytes == learned) << call;
  }
}

}  // namespace
