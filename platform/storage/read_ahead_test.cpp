#include "storage/read_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "device/file_faults.h"
#include "device/storage.h"
#include "platform/win32_file.h"
#include "storage/host_file.h"
#include "device_file_testing.h"
#include "test_files.h"

namespace {

using storage::ReadAhead;
using testing_files::ReadBytes;
using testing_files::TempDir;
using testing_files::WriteBytes;

constexpr int64_t kWindow = static_cast<int64_t>(ReadAhead::kWindowBytes);

// Bytes that differ from offset to offset, so that a byte read from the wrong place shows.
std::string Pattern(size_t size, int seed = 0) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251 + seed) & 0xFF);
  return bytes;
}

// The host file with its reads counted, to see which reads reach it.
class CountedHostFile : public storage::HostFile {
 public:
  using HostFile::HostFile;
  bool ReadAt(int64_t offset, char* into, size_t count, size_t* got) override {
    reads += 1;
    return HostFile::ReadAt(offset, into, count, got);
  }
  int reads = 0;
};

TEST(ReadAheadTest, SmallReadsForwardAndBackwardComeFromFewLargeReads) {
  TempDir dir;
  const std::string bytes = Pattern(3 * kWindow + 1000);
  WriteBytes(dir.File("f"), bytes);
  CountedHostFile host(open(dir.File("f").c_str(), O_RDONLY | O_CLOEXEC));
  ReadAhead readAhead(host);
  char piece[512];
  size_t got = 0;

  // Forward in the dictionary's 512-byte pieces: one large read per window, one at the end.
  std::string forward;
  for (int64_t at = 0;; at += static_cast<int64_t>(got)) {
    ASSERT_TRUE(readAhead.ReadAt(at, piece, sizeof piece, &got));
    if (got == 0) break;
    forward.append(piece, got);
  }
  EXPECT_TRUE(forward == bytes);
  EXPECT_EQ(host.reads, 4);  // the last one came short: the end of the file is in the window

  // Backwards in steps of 508 from the end, as an insertion shifts a file's tail.
  host.reads = 0;
  std::string backward(bytes.size(), '\0');
  for (int64_t end = static_cast<int64_t>(bytes.size()); end > 0;) {
    const int64_t at = std::max<int64_t>(0, end - 508);
    ASSERT_TRUE(readAhead.ReadAt(at, piece, static_cast<size_t>(end - at), &got));
    ASSERT_EQ(got, static_cast<size_t>(end - at));
    backward.replace(static_cast<size_t>(at), got, piece, got);
    end = at;
  }
  EXPECT_TRUE(backward == bytes);
  EXPECT_EQ(host.reads, 4);  // the first pieces from the last window, then 4 windows below it

  // A read of half the window or more that the window does not hold goes straight down and
  // leaves the window as it was.
  host.reads = 0;
  std::string half(kWindow / 2, '\0');
  ASSERT_TRUE(readAhead.ReadAt(2 * kWindow + 100, half.data(), half.size(), &got));
  EXPECT_TRUE(half == bytes.substr(2 * kWindow + 100, half.size()));
  ASSERT_TRUE(readAhead.ReadAt(10, piece, 10, &got));  // the first window still holds this
  EXPECT_EQ(std::string(piece, got), bytes.substr(10, 10));
  EXPECT_EQ(host.reads, 1);
}

// Through the device's file calls, as the program reaches its files.
class ReadAheadThroughHandlesTest : public device_file_testing::StorageRootTest {
 protected:
  static HANDLE Open(DWORD share) {
    return StorageRootTest::Open(u"\\f", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, share);
  }
  static DWORD Seek(HANDLE file, LONG distance, DWORD method) {
    return SetFilePointer(file, distance, nullptr, method);
  }
};

TEST_F(ReadAheadThroughHandlesTest, ReadsSeeTheHandlesOwnWritesAndResizes) {
  std::string bytes = Pattern(2 * kWindow);  // what the file holds, step by step
  WriteBytes(dir.File("f"), bytes);
  HANDLE file = Open(0);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const auto window = static_cast<LONG>(kWindow);

  EXPECT_EQ(Read(file, 16), bytes.substr(0, 16));  // the window holds the first 64 KiB now
  // A write across the window's end, then a read across both sides of it.
  EXPECT_EQ(Seek(file, window - 4, FILE_BEGIN), static_cast<DWORD>(window - 4));
  EXPECT_EQ(Write(file, "ABCDEFGH"), 8u);
  bytes.replace(window - 4, 8, "ABCDEFGH");
  EXPECT_EQ(Seek(file, -12, FILE_CURRENT), static_cast<DWORD>(window - 8));
  EXPECT_EQ(Read(file, 16), bytes.substr(window - 8, 16));  // the window begins here now
  // A write that begins before the window and ends inside it.
  EXPECT_EQ(Seek(file, window - 10, FILE_BEGIN), static_cast<DWORD>(window - 10));
  EXPECT_EQ(Write(file, "xyz"), 3u);
  bytes.replace(window - 10, 3, "xyz");
  EXPECT_EQ(Read(file, 6), bytes.substr(window - 7, 6));
  EXPECT_EQ(Seek(file, window - 8, FILE_BEGIN), static_cast<DWORD>(window - 8));
  EXPECT_EQ(Read(file, 4), "z" + bytes.substr(window - 7, 3));

  // Cut inside the window: a read stops at the new end. Extended: the new bytes read as NUL.
  EXPECT_EQ(Seek(file, window + 10, FILE_BEGIN), static_cast<DWORD>(window + 10));
  EXPECT_TRUE(SetEndOfFile(file));
  bytes.resize(window + 10);
  EXPECT_EQ(Seek(file, window + 4, FILE_BEGIN), static_cast<DWORD>(window + 4));
  EXPECT_EQ(Read(file, 100), bytes.substr(window + 4));
  EXPECT_EQ(Seek(file, 20, FILE_END), static_cast<DWORD>(window + 30));
  EXPECT_TRUE(SetEndOfFile(file));
  bytes.resize(window + 30, '\0');
  EXPECT_EQ(Seek(file, -24, FILE_END), static_cast<DWORD>(window + 6));
  EXPECT_EQ(Read(file, 8), bytes.substr(window + 6, 8));
  // A write past the end extends the file; FILE_END and the reads see it at once.
  EXPECT_EQ(Seek(file, 2, FILE_END), static_cast<DWORD>(window + 32));
  EXPECT_EQ(Write(file, "end"), 3u);
  bytes += std::string(2, '\0') + "end";
  EXPECT_EQ(Seek(file, 0, FILE_END), static_cast<DWORD>(window + 35));
  EXPECT_EQ(Seek(file, -5, FILE_CURRENT), static_cast<DWORD>(window + 30));
  EXPECT_EQ(Read(file, 10), std::string(2, '\0') + "end");
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_TRUE(ReadBytes(dir.File("f")) == bytes);  // not printed: 64 KiB
}

// Many reads, writes, moves and resizes at places near the window's edges, checked against the
// bytes the file must hold.
TEST_F(ReadAheadThroughHandlesTest, AnyMixOfCallsReadsWhatTheFileHolds) {
  std::string model = Pattern(3 * kWindow + 123);
  WriteBytes(dir.File("f"), model);
  HANDLE file = Open(0);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::mt19937 random(20240607);
  auto near = [&](int64_t limit) {
    // Mostly around a multiple of the window, some anywhere.
    const int64_t place = static_cast<int64_t>(random() % 4) * kWindow;
    const int64_t at = random() % 3 == 0 ? static_cast<int64_t>(random() % (limit + 1))
                                          : place + static_cast<int64_t>(random() % 1025) - 512;
    return std::clamp<int64_t>(at, 0, limit);
  };
  int64_t position = 0;
  for (int step = 0; step < 4000; ++step) {
    const auto size = static_cast<int64_t>(model.size());
    switch (random() % 8) {
      case 0:
      case 1:
      case 2: {
        const auto count = static_cast<DWORD>(random() % 700);
        const std::string read = Read(file, count);
        const std::string expected = position >= size ? "" : model.substr(position, count);
        ASSERT_EQ(read, expected) << "step " << step << " at " << position;
        position += static_cast<int64_t>(read.size());
        break;
      }
      case 3:
      case 4: {
        const std::string bytes = Pattern(random() % 600, step);
        ASSERT_EQ(Write(file, bytes), bytes.size());
        if (position > size) model.resize(position, '\0');
        if (position + static_cast<int64_t>(bytes.size()) > static_cast<int64_t>(model.size())) {
          model.resize(position + bytes.size(), '\0');
        }
        model.replace(position, bytes.size(), bytes);
        position += static_cast<int64_t>(bytes.size());
        break;
      }
      case 5: {
        position = near(size + 10);
        ASSERT_EQ(Seek(file, static_cast<LONG>(position), FILE_BEGIN), position);
        break;
      }
      case 6: {
        const int64_t target = near(size + 10);
        if (random() % 2 == 0) {
          ASSERT_EQ(Seek(file, static_cast<LONG>(target - position), FILE_CURRENT), target);
        } else {
          ASSERT_EQ(Seek(file, static_cast<LONG>(target - size), FILE_END), target);
        }
        position = target;
        break;
      }
      case 7:
        if (random() % 4 != 0) break;  // resizes are rarer, so that the file stays large
        ASSERT_TRUE(SetEndOfFile(file));
        model.resize(position, '\0');
        break;
    }
  }
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_TRUE(ReadBytes(dir.File("f")) == model);  // not printed: 192 KiB
}

TEST_F(ReadAheadThroughHandlesTest, AFaultFailsTheProgramsCallEvenWhenTheWindowHoldsTheBytes) {
  const std::string bytes = Pattern(4096);
  WriteBytes(dir.File("f"), bytes);
  HANDLE file = Open(0);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  file_faults::ResetCounts();
  EXPECT_EQ(Read(file, 100), bytes.substr(0, 100));  // the whole file is in the window now

  file_faults::FailCall(FileCall::kRead);
  char buffer[100];
  DWORD got = 7;
  EXPECT_FALSE(ReadFile(file, buffer, sizeof buffer, &got, nullptr));
  EXPECT_TRUE(file_faults::Fired());
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(Seek(file, 0, FILE_CURRENT), 100u);  // the position stayed
  EXPECT_EQ(Read(file, 100), bytes.substr(100, 100));

  // Every call the program makes counts, and nothing else: three reads, one move.
  EXPECT_EQ(file_faults::CallCount(FileCall::kRead), 3);
  EXPECT_EQ(file_faults::CallCount(FileCall::kAny), 4);

  // A failed write changes neither the file nor the window.
  file_faults::FailCall(FileCall::kWrite);
  EXPECT_FALSE(WriteFile(file, "XYZ", 3, &got, nullptr));
  EXPECT_EQ(Seek(file, 200, FILE_BEGIN), 200u);
  EXPECT_EQ(Read(file, 3), bytes.substr(200, 3));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(ReadBytes(dir.File("f")), bytes);
}

TEST_F(ReadAheadThroughHandlesTest, SharedHandlesSeeEachOthersWrites) {
  WriteBytes(dir.File("f"), Pattern(1000));
  HANDLE reader = Open(FILE_SHARE_READ | FILE_SHARE_WRITE);
  HANDLE writer = Open(FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  Read(reader, 10);
  EXPECT_EQ(Write(writer, std::string(20, 'w')), 20u);
  EXPECT_EQ(Read(reader, 10), std::string(10, 'w'));
  CloseHandle(reader);
  CloseHandle(writer);
}

}  // namespace
