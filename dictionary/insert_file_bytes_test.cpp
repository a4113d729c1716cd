#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "device/file_faults.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionary_buffers.h"
#include "test_files.h"

namespace {

using testing_files::ReadBytes;
using testing_files::WriteBytes;

class InsertFileBytesTest : public ::testing::Test {
 protected:
  ~InsertFileBytesTest() override {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  void Write(const std::string& bytes) {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    WriteBytes(path, bytes);
    file = CreateFileW(testing_files::Utf16(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
  }
  int Insert(int32_t offset, const std::string& bytes) {
    std::memcpy(IoBuffer, bytes.data(), bytes.size());
    return InsertFileBytes(file, offset, static_cast<int32_t>(bytes.size()));
  }

  // Bytes that differ at every position, so a byte moved to the wrong place shows.
  static std::string Pattern(size_t length, char salt) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 7 + salt) % 251 + 1);
    return bytes;
  }

  testing_files::TempDir dir;
  std::string path = dir.File("file");
  HANDLE file = INVALID_HANDLE_VALUE;
};

// The shift moves the tail in windows of 512 - n bytes: tails around the window's multiples,
// and insertions that take more than half the buffer, so that the window overlaps the bytes
// carried.
TEST_F(InsertFileBytesTest, TheFileGrowsByExactlyTheInsertedBytes) {
  for (int n : {1, 2, 255, 256, 257, 511}) {
    const int window = 512 - n;
    for (int tail : {0, 1, window - 1, window, window + 1, 2 * window, 3 * window + 5}) {
      std::string original = Pattern(7 + tail, 'a');
      std::string inserted = Pattern(n, 'z');
      Write(original);
      ASSERT_EQ(Insert(7, inserted), 1) << n << " " << tail;
      std::string expected = original;
      expected.insert(7, inserted);
      ASSERT_EQ(ReadBytes(path), expected) << "n " << n << ", tail " << tail;
    }
  }
}

TEST_F(InsertFileBytesTest, InsertionsThatDoNotFitAreRefused) {
  std::string original = Pattern(100, 'a');
  Write(original);
  EXPECT_EQ(Insert(0, ""), 1);
  EXPECT_EQ(Insert(101, "x"), 0);
  EXPECT_EQ(Insert(-1, "x"), 0);
  EXPECT_EQ(InsertFileBytes(file, 0, 512), 0);
  EXPECT_EQ(InsertFileBytes(file, 0, -1), 0);
  EXPECT_EQ(InsertFileBytes(INVALID_HANDLE_VALUE, 0, 1), 0);
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_EQ(Insert(100, "end"), 1);
  EXPECT_EQ(ReadBytes(path), original + "end");
}

// Every call of an insertion fails in turn: the file is then byte for byte as it was, except
// when the final flush fails, after the insertion is complete.
TEST_F(InsertFileBytesTest, AFailedCallLeavesTheFileAsItWas) {
  for (int n : {3, 300}) {
    std::string original = Pattern(20 + 3 * (512 - n) + 9, 'a');
    std::string inserted = Pattern(n, 'z');
    std::string expected = original;
    expected.insert(20, inserted);
    Write(original);
    int faults = 0;
    for (int call = 1;; ++call) {
      file_faults::FailCall(FileCall::kAny, call);
      int result = Insert(20, inserted);
      if (!file_faults::Fired()) {
        file_faults::Disarm();
        EXPECT_EQ(result, 1);
        EXPECT_EQ(ReadBytes(path), expected);
        break;
      }
      faults += 1;
      EXPECT_EQ(result, 0) << "call " << call;
      if (file_faults::FiredCall() == FileCall::kFlush) {
        ASSERT_EQ(ReadBytes(path), expected) << "call " << call;
        Write(original);
      } else {
        ASSERT_EQ(ReadBytes(path), original) << "call " << call;
      }
    }
    // One seek for the size, four calls for each of four chunks, the insertion and the flush.
    EXPECT_EQ(faults, 1 + 4 * 4 + 2 + 1) << n;
  }
}

}  // namespace
