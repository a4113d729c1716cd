// The clipboard: one task at a time holds it open and may change it; its CF_UNICODETEXT block
// is the clipboard's once handed over, and every task reads it.
#include <cstring>
#include <string>

#include "device_test_support.h"

namespace {

using device_testing::DeviceTest;
using device_testing::TestApp;

using ClipboardTest = DeviceTest;

// A LocalAlloc block holding text and its terminator.
HLOCAL BlockOf(const std::u16string& text) {
  const size_t bytes = (text.size() + 1) * sizeof(WCHAR);
  HLOCAL block = LocalAlloc(LMEM_FIXED, bytes);
  std::memcpy(block, text.c_str(), bytes);
  return block;
}

// The clipboard's text as the calling task reads it; "(none)" without a block.
std::u16string ReadClipboard() {
  if (!OpenClipboard(nullptr)) return u"(cannot open)";
  HANDLE block = GetClipboardData(CF_UNICODETEXT);
  std::u16string text = u"(none)";
  if (block != nullptr) text.assign(static_cast<const WCHAR*>(block), LocalSize(block) / sizeof(WCHAR) - 1);
  CloseClipboard();
  return text;
}

TEST_F(ClipboardTest, TextPutByOneTaskIsReadByAnother) {
  TestApp& writer = StartApp("writer");
  TestApp& reader = StartApp("reader");
  HLOCAL first = nullptr;
  RunOn(writer, [&] {
    ASSERT_TRUE(OpenClipboard(writer.agent));
    ASSERT_TRUE(EmptyClipboard());
    first = BlockOf(u"漢字abc");
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, first), first);
    EXPECT_TRUE(CloseClipboard());
  });
  RunOn(reader, [&] {
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(OpenClipboard(reader.agent));
    HANDLE block = GetClipboardData(CF_UNICODETEXT);
    EXPECT_EQ(block, first);
    EXPECT_EQ(LocalSize(block), 6 * sizeof(WCHAR));  // five units and the terminator
    EXPECT_EQ(std::u16string(static_cast<const WCHAR*>(block)), u"漢字abc");
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_TRUE(CloseClipboard());
  });
  // The driver reads it too.
  EXPECT_EQ(ReadClipboard(), u"漢字abc");

  // Replaced, the first block is freed by the clipboard; emptied, the second.
  HLOCAL second = nullptr;
  RunOn(reader, [&] {
    ASSERT_TRUE(OpenClipboard(nullptr));
    second = BlockOf(u"次");
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, second), second);
    EXPECT_EQ(LocalSize(first), 0u);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(LocalSize(second), 0u);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_TRUE(CloseClipboard());
  });
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(ReadClipboard(), u"(none)");
}

TEST_F(ClipboardTest, OnlyTheTaskHoldingItOpenMayChangeIt) {
  TestApp& holder = StartApp("holder");
  TestApp& other = StartApp("other");
  RunOn(holder, [&] {
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(CF_UNICODETEXT, BlockOf(u"kept"));
    EXPECT_TRUE(OpenClipboard(nullptr));  // again, by the holder: still its
  });
  // While the holder has it open: no other task opens, empties, sets or reads it, and a block
  // refused stays the caller's.
  RunOn(other, [&] {
    SetLastError(0);
    EXPECT_FALSE(OpenClipboard(other.agent));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    HLOCAL refused = BlockOf(u"stolen");
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, refused), nullptr);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(LocalSize(refused), 14u);
    EXPECT_EQ(LocalFree(refused), nullptr);
  });
  // A format the clipboard does not keep is refused even from the holder.
  RunOn(holder, [&] {
    HLOCAL narrow = LocalAlloc(LMEM_FIXED, 4);
    EXPECT_EQ(SetClipboardData(CF_TEXT, narrow), nullptr);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, nullptr), nullptr);
    EXPECT_EQ(LocalFree(narrow), nullptr);
    EXPECT_TRUE(CloseClipboard());
  });
  // Closed, it is anyone's; and nobody changed it meanwhile.
  RunOn(other, [&] {
    EXPECT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());  // not open any more
  });
  EXPECT_EQ(ReadClipboard(), u"kept");
}

TEST_F(ClipboardTest, ATaskThatEndsLetsGoOfTheClipboard) {
  TestApp& quitter = StartApp("quitter");
  RunOn(quitter, [&] {
    ASSERT_TRUE(OpenClipboard(nullptr));
    PostQuitMessage(0);
  });
  ASSERT_TRUE(device.ExitCode(quitter.task).has_value());
  EXPECT_EQ(ReadClipboard(), u"(none)");
}

}  // namespace
