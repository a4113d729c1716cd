#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/dictionary_testing.h"
#include "device/file_faults.h"

// Allocation failures on demand: the n-th nothrow allocation from now answers null. The
// dictionary allocates only through nothrow new; the tests' own allocations throw and are
// never failed. The memory comes from the ordinary operator new, so that the ordinary delete
// frees it.
namespace {
int failingAllocation = 0;  // 0: none armed

bool AllocationFails() { return failingAllocation > 0 && --failingAllocation == 0; }
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (AllocationFails()) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (AllocationFails()) return nullptr;
  try {
    return ::operator new[](size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

using dictionary_testing::BlockOf;
using dictionary_testing::DictionaryTest;
using dictionary_testing::FindEntry;
using dictionary_testing::Sjis;

class LetterBlockTest : public DictionaryTest {
 protected:
  ~LetterBlockTest() override { failingAllocation = 0; }
};

TEST_F(LetterBlockTest, ReadingLinesBecomeEntriesWithTheirCandidates) {
  const std::vector<std::string> kBlock = {
      "あ /亜/",
      "あい /愛//藍",       // an empty piece; bytes after the last slash dropped
      "あう 合/会/",        // text before the first slash is a candidate
      "あお /青 い/ 碧 /",  // spaces inside candidates stay
      "アイ /藍/",          // a katakana key: skipped whole, not candidates of あお
      "あか",               // a reading alone: skipped
      "あき /\t秋\r/",      // control bytes are no part of a candidate
      ";; あく /comment/",
      "あさ /朝/",
  };
  const std::vector<std::string> kExpected = {
      "あ 亜", "あい 愛", "あう 合/会", "あお 青 い/ 碧 ", "あき 秋", "あさ 朝",
  };
  for (const char* lineEnd : {"\r\n", "\n"}) {
    std::string text;
    for (const std::string& line : kBlock) text += line + lineEnd;
    ASSERT_EQ(OpenBytes(Sjis(text + "かき /柿/" + lineEnd)), 1);
    ASSERT_EQ(Load("あ"), 1) << "line end " << (lineEnd[1] ? "CR LF" : "LF");
    EXPECT_EQ(BlockOf(dictionary), kExpected);
    EXPECT_EQ(dictionary.blockComplete, 1);
  }
}

TEST_F(LetterBlockTest, EntriesRecordWhereTheirLineAndFieldStand) {
  // The second line's key holds a TAB, and its line begins after a CR; the last line has no LF.
  std::string file = Sjis("あい /愛/藍/\r\n\rあ\tお /青/x\r\nあか  /赤/");
  ASSERT_EQ(OpenBytes(file), 1);
  ASSERT_EQ(Load("あ"), 1);
  struct Expected {
    const char* reading;
    size_t lineStart, candidateOffset;
    int32_t fieldLength;
  } expected[] = {
      {"あい", 0, 5, 7},
      {"あお", file.find(Sjis("あ\tお")), file.find(Sjis("/青")), 5},
      {"あか", file.find(Sjis("あか")), file.find(Sjis(" /赤")), 5},  // to the end of the file
  };
  ASSERT_EQ(dictionary.entryCount, 3);
  for (const Expected& e : expected) {
    DictEntry* entry = FindEntry(dictionary, Sjis(e.reading));
    ASSERT_NE(entry, nullptr) << e.reading;
    EXPECT_EQ(entry->lineStart, static_cast<int32_t>(e.lineStart)) << e.reading;
    EXPECT_EQ(entry->candidateOffset, static_cast<int32_t>(e.candidateOffset)) << e.reading;
    EXPECT_EQ(entry->fieldLength, e.fieldLength) << e.reading;
  }
  EXPECT_EQ(dictionary.blockEnd, static_cast<int32_t>(file.size()));
  EXPECT_EQ(dictionary.blockEndInLine, 1);
}

TEST_F(LetterBlockTest, OverLongKeysAndCandidatesAreDropped) {
  std::string kana127;
  for (int i = 0; i < 127; ++i) kana127 += "あ";
  std::string candidate255 = std::string(255, 'c');
  std::string file = Sjis(kana127 + "あ /too long key/\n" + kana127 + "x /" + candidate255 + "/" +
                          std::string(256, 'd') + "/短/\n");
  ASSERT_EQ(OpenBytes(file), 1);
  ASSERT_EQ(Load("あ"), 1);
  ASSERT_EQ(dictionary.entryCount, 1);
  DictEntry* entry = dictionary.Entry(0);
  EXPECT_EQ(std::string(entry->reading), Sjis(kana127 + "x"));
  EXPECT_EQ(dictionary_testing::CandidatesOf(entry),
            (std::vector<std::string>{candidate255, Sjis("短")}));
}

// The loader takes a line whole where it lies in one chunk and byte by byte where a chunk ends
// in it; a comment line of every length from 1 to 512 moves each of these lines across every
// place of a chunk's end, the last bytes of the read buffer included. Wherever the chunks cut
// them, the lines give the same entries with the same offsets, also when the file ends in the
// block's last line.
TEST_F(LetterBlockTest, EveryLineLoadsAlikeWhereverTheChunksCutIt) {
  std::string kana127;
  for (int i = 0; i < 127; ++i) kana127 += "あ";
  const std::vector<std::string> kLines = {
      "あい /愛//藍",                           // an empty piece; bytes after the last slash
      "あう 合/会/",                            // text before the first slash
      "あお /青 い/ 碧 /",                      // spaces inside candidates
      "あか",                                   // no space: skipped
      "あき /\t秋\r/",                         // control bytes in the field
      "あ\tく /区/",                            // a control byte in the key
      "あけ /" + std::string(40, 'k') + "/毛/",  // a candidate longer than 32 bytes
      "あこ /" + std::string(300, 'x') + "/粉/",  // one over 255 bytes, dropped
      "あさ /朝/\r",                            // two CRs before the LF
      " あす /x/",                              // text that begins with a space: no reading line
      "あせ ",                                  // nothing after the space
      "\r\tあそ /祖/",                          // control bytes before the text
      kana127 + "x /長/",                       // a key of 255 bytes
      "あた /" + std::string(29, 't') + "/",     // a field of 31 bytes before the CR
  };
  const std::vector<std::string> kExpected = {
      "あ 亜",    "あい 愛", "あう 合/会", "あお 青 い/ 碧 ",
      "あき 秋",  "あく 区", "あけ " + std::string(40, 'k') + "/毛",
      "あこ 粉",  "あさ 朝", "あせ ",      "あそ 祖",
      kana127 + "x 長",      "あた " + std::string(29, 't'),
  };
  // Where the entries of the test lines stand, from the start of these lines on.
  auto placesOf = [&](int32_t linesStart) {
    std::vector<std::vector<int32_t>> places;
    for (uint32_t i = dictionary.entryCount - 1; i-- > 0;) {
      const DictEntry* entry = dictionary.Entry(i);
      places.push_back({entry->lineStart - linesStart, entry->candidateOffset - linesStart,
                        entry->fieldLength, entry->opensWithSlash});
    }
    places.push_back({dictionary.blockEnd - linesStart, dictionary.blockEndInLine});
    return places;
  };
  for (bool endsInBlock : {false, true}) {
    std::string lines;
    for (const std::string& line : kLines) lines += Sjis(line) + "\r\n";
    lines += endsInBlock ? Sjis("あん /餡/") : Sjis("かき /柿/\r\n");
    std::vector<std::string> expected = kExpected;
    if (endsInBlock) expected.push_back("あん 餡");
    std::vector<std::vector<int32_t>> first;
    for (int comment = 1; comment <= 512; ++comment) {
      const std::string head = Sjis("あ /亜/\n") + std::string(comment - 1, ';') + "\n";
      ASSERT_EQ(OpenBytes(head + lines), 1);
      ASSERT_EQ(Load("あ"), 1);
      ASSERT_EQ(BlockOf(dictionary), expected) << "comment of " << comment;
      std::vector<std::vector<int32_t>> places = placesOf(static_cast<int32_t>(head.size()));
      if (first.empty()) first = places;
      ASSERT_EQ(places, first) << "comment of " << comment;
      EXPECT_EQ(dictionary.blockEndInLine, endsInBlock ? 1 : 0);
    }
  }
}

// The last chunk of a file fills the read buffer only in part; the rest still holds bytes of
// the chunk before. Here the byte after the end of the file in the buffer is an LF or a space of
// the earlier chunk, which neither ends the field nor the key there.
TEST_F(LetterBlockTest, TheEndOfTheFileIsTheEndWhateverTheBufferHoldsAfterIt) {
  std::string lines;
  for (int i = 100; i < 140; ++i) lines += Sjis("あ" + std::to_string(i) + " /xxxxx/yyyy/\n");
  struct Case {
    const char* what;
    std::string last;  // the file's last line, without its end, which is text of the length n
    char after;        // the byte to find 512 bytes before the end of the file
  } cases[] = {
      {"a field that ends in a CR", Sjis("あん /") + "n/\r", '\n'},
      {"a key", Sjis("あん") + "n", ' '},
  };
  for (const Case& c : cases) {
    // The last line made longer until the byte 512 before the end is the one wanted.
    std::string last = c.last;
    std::string file = Sjis("あ /亜/\n") + lines + last;
    while (file[file.size() - 512] != c.after) {
      last.insert(last.find('n'), "n");
      file = Sjis("あ /亜/\n") + lines + last;
    }
    ASSERT_EQ(OpenBytes(file), 1) << c.what;
    ASSERT_EQ(Load("あ"), 1) << c.what;
    EXPECT_EQ(dictionary.blockEndInLine, 1) << c.what;
    const DictEntry* entry = dictionary.Entry(0);
    if (c.after == ' ') {
      EXPECT_EQ(dictionary.entryCount, 41) << c.what;  // a line without a space has no key
      continue;
    }
    ASSERT_EQ(dictionary.entryCount, 42) << c.what;
    const std::string candidate(std::count(last.begin(), last.end(), 'n'), 'n');
    EXPECT_EQ(dictionary_testing::CandidatesOf(entry), std::vector<std::string>{candidate});
    // Up to the end of the file, the CR included.
    EXPECT_EQ(entry->fieldLength, static_cast<int32_t>(candidate.size()) + 3) << c.what;
  }
}

TEST_F(LetterBlockTest, TheBlockEndsAtTheNextLetterOrTheEndOfTheFile) {
  std::string file =
      Sjis("あい /愛/\n;; comment\n\nアイ /x/\nかき /柿/\nあお /青/\nかく /各/\nさけ /酒/\n");
  ASSERT_EQ(OpenBytes(file), 1);
  ASSERT_EQ(Load("あ"), 1);
  // The comment lines stay inside the block; the later あ line belongs to no block.
  EXPECT_EQ(dictionary.blockEnd, static_cast<int32_t>(file.find(Sjis("かき"))));
  EXPECT_EQ(BlockOf(dictionary), std::vector<std::string>{"あい 愛"});
  ASSERT_EQ(Load("か"), 1);
  EXPECT_EQ(BlockOf(dictionary), std::vector<std::string>{"かき 柿"});
  ASSERT_EQ(Load("さ"), 1);
  EXPECT_EQ(dictionary.blockEnd, static_cast<int32_t>(file.size()));
  EXPECT_EQ(dictionary.blockEndInLine, 0);
}

TEST_F(LetterBlockTest, EntriesCountFromTheEndOfTheBlock) {
  ASSERT_EQ(OpenLines({"あ /亜/", "あい /愛/", "あお /青/"}), 1);
  EXPECT_EQ(dictionary.EntryReading(0), nullptr);  // no array yet
  ASSERT_EQ(Load("あ"), 1);
  EXPECT_EQ(std::string(dictionary.EntryReading(0)), Sjis("あお"));
  EXPECT_EQ(std::string(dictionary.EntryReading(2)), Sjis("あ"));
  EXPECT_EQ(dictionary.EntryReading(3), nullptr);
  EXPECT_EQ(dictionary.Entry(0xFFFFFFFFu), nullptr);
}

TEST_F(LetterBlockTest, TheLoadedLetterIsServedWithoutTouchingTheFile) {
  ASSERT_EQ(OpenLines({"あい /愛/", "かき /柿/"}), 1);
  ASSERT_EQ(Load("あい"), 1);
  DictEntry* first = dictionary.Entry(0);
  file_faults::ResetCounts();
  EXPECT_EQ(Load("あお"), 1);
  // Nothing to load: not a hiragana, a letter without a block, a seek that fails.
  EXPECT_EQ(Load("アイ"), 0);
  EXPECT_EQ(Load("い"), 0);
  EXPECT_EQ(dictionary.LoadLetter("\x82"), 0);
  EXPECT_EQ(file_faults::CallCount(FileCall::kAny), 0);
  file_faults::FailCall(FileCall::kSeek);
  EXPECT_EQ(Load("か"), 0);
  EXPECT_EQ(dictionary.loadedLetter, dictionary_testing::LetterNumber("あ"));
  EXPECT_EQ(dictionary.Entry(0), first);
  EXPECT_EQ(BlockOf(dictionary), std::vector<std::string>{"あい 愛"});
}

TEST_F(LetterBlockTest, AFailedReadEndsTheBlockWithTheEntriesReadSoFar) {
  // Lines of 20 bytes: the first chunk ends inside the field of the line at 500.
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back("あ" + std::to_string(100 + i) + " /xxxxx/yyyy/");
  ASSERT_EQ(OpenLines(lines), 1);
  file_faults::FailCall(FileCall::kRead, 2);
  ASSERT_EQ(Load("あ"), 1);
  EXPECT_EQ(dictionary.blockEnd, 512);
  EXPECT_EQ(dictionary.blockComplete, 0);
  ASSERT_EQ(dictionary.entryCount, 26);
  // The entry cut by the failed read cannot be learned: its field length is not known.
  EXPECT_EQ(dictionary.Entry(0)->fieldLength, -1);
  EXPECT_EQ(dictionary.SaveEntry(dictionary.Entry(0)), 0);
  std::string before = FileBytes();
  EXPECT_EQ(dictionary.AddWord(Sjis("あ").c_str(), Sjis("亜").c_str()), 0);
  EXPECT_EQ(FileBytes(), before);
}

// Each allocation of a load fails in turn: the load never crashes, keeps a prefix of the block,
// and refuses registration into the cut block. The block takes several of the arena's chunks,
// so that some failures fall in its middle.
TEST_F(LetterBlockTest, AnAllocationFailureEndsTheBlockThere) {
  std::vector<std::string> lines, whole;
  for (int i = 1000; i < 4000; ++i) {
    lines.push_back("あ" + std::to_string(i) + " /亜/愛藍/");
    whole.push_back("あ" + std::to_string(i) + " 亜/愛藍");
  }
  lines.push_back("かき /柿/");
  ASSERT_EQ(OpenLines(lines), 1);
  std::string before = FileBytes();
  bool cutInside = false;  // whether some failure kept a part of the block
  for (int n = 1;; ++n) {
    ASSERT_EQ(Load("か"), 1);
    failingAllocation = n;
    int loaded = Load("あ");
    bool failed = failingAllocation == 0;
    failingAllocation = 0;
    if (!failed) {
      EXPECT_EQ(BlockOf(dictionary), whole);
      EXPECT_GT(n, 4);  // several chunks and the entry array
      EXPECT_TRUE(cutInside);
      break;
    }
    if (loaded == 0) {
      // Only the entry array's allocation fails the whole load.
      EXPECT_EQ(dictionary.loadedLetter, -1) << n;
      continue;
    }
    std::vector<std::string> block = BlockOf(dictionary);
    ASSERT_LE(block.size(), whole.size()) << n;
    if (!block.empty()) cutInside = true;
    for (size_t i = 0; i + 1 < block.size(); ++i) EXPECT_EQ(block[i], whole[i]) << n;
    EXPECT_EQ(dictionary.blockComplete, 0) << n;
    EXPECT_EQ(dictionary.AddWord(Sjis("あう").c_str(), Sjis("合").c_str()), 0) << n;
    EXPECT_EQ(FileBytes(), before) << n;
  }
}

}  // namespace
