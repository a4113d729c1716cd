/*
 * Exercises the registry calls from the outside and checks both what they answer and the exact
 * text of the hive file. The fixture gives each test a hive path in its own folder; Create, Set
 * and Open shorten the calls, and StringBytes and DwordBytes build value data as it is stored.
 * ReloadRegistry stands for a restart: it drops the tree and the open handles, and the file is
 * read at the next call that needs it, so keys and values found after it came from the disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "device/registry_storage.h"
#include "device/storage.h"
#include "platform/win32_registry.h"
#include "test_files.h"

namespace {

using testing::HasSubstr;
using testing_files::ReadBytes;
using testing_files::TempDir;
using testing_files::WriteBytes;

const WCHAR kSettingsKey[] = u"Software\\Tovimo\\Hanaboe";

// The bytes of a UTF-16 text with its terminating NUL, as a REG_SZ holds them.
std::string StringBytes(const std::u16string& text) {
  // Takes the text's own memory, so the low-byte-first order comes from a little-endian host. The
  // + 1 counts the terminating NUL that c_str guarantees: u"C:" gives (2 + 1) * 2 = 6 bytes.
  std::string bytes(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * 2);
  return bytes;
}

std::string DwordBytes(DWORD number) {
  return std::string(reinterpret_cast<const char*>(&number), sizeof number);
}

// Returns the code instead of checking it, since some tests expect a refusal. Empty data still
// passes a non-null pointer with size 0.
LONG Set(HKEY key, const WCHAR* name, DWORD type, const std::string& bytes) {
  return RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                        static_cast<DWORD>(bytes.size()));
}

// Makes the missing keys along the path too and leaves the handle for the caller to close.
// EXPECT_EQ is used because the ASSERT macros need a function that returns void.
HKEY Create(const WCHAR* path) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  WCHAR noClass[] = u"";
  EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, noClass,
                                           REG_OPTION_NON_VOLATILE, 0, nullptr, &key,
                                           &disposition));
  return key;
}

LONG Open(const WCHAR* path, HKEY* key) {
  return RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, key);
}

// Each test runs on its own hive in a fresh folder, as a freshly started device.
class RegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    SetRegistryHivePath(hive_);
    ReloadRegistry();
  }
  // Lets go of the test's path and tree, so that neither reaches the next test.
  void TearDown() override {
    SetRegistryHivePath("");
    ReloadRegistry();
  }

  // Must stay before hive_, whose initialiser uses it: members are initialised in the order they
  // are declared.
  TempDir dir_;
  std::string hive_ = dir_.File("registry.reg");
};

struct StoredValue {
  const WCHAR* name;
  DWORD type;
  std::string bytes;
};

// The list takes ValueLine through each of its forms. NoNul has no terminator, TwoLines has a line
// break and ShortDword has two bytes instead of four, so these three must come out as hex with
// their type kept; the empty name must come out as @. After the reload the same list is compared
// byte by byte with what the file gave back.
TEST_F(RegistryTest, HiveHoldsEachValueInItsFormAndGivesBackItsBytes) {
  std::string thirty;
  // Thirty bytes are enough to wrap once: "Blob"=hex: is 11 characters and 22 bytes add 66, so the
  // last eight bytes, 16 to 1d, go to the second line.
  for (int i = 0; i < 30; ++i) thirty += static_cast<char>(i);
  const std::vector<StoredValue> values = {
      {u"DictPath", REG_SZ, StringBytes(u"\\My Documents\\辞書.dic")},
      {u"PreWait", REG_DWORD, DwordBytes(10)},
      {u"JIS", REG_DWORD, DwordBytes(0xFFFFFFFF)},
      {u"Quote", REG_SZ, StringBytes(u"say \"hi\"")},
      {u"", REG_SZ, StringBytes(u"unnamed")},
      {u"NoNul", REG_SZ, std::string("A\0", 2)},
      {u"TwoLines", REG_SZ, StringBytes(u"a\nb")},
      {u"ShortDword", REG_DWORD, std::string("\x01\x00", 2)},
      {u"Multi", REG_MULTI_SZ, std::string("A\0\0\0\0\0", 6)},
      {u"Quad", REG_QWORD, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
      {u"Empty", REG_BINARY, ""},
      {u"Blob", REG_BINARY, thirty},
  };
  // beta is made first and Alpha last, so only sorting can put Alpha first in the file; comparing
  // without folding would put beta after Tovimo.
  RegCloseKey(Create(u"Software\\beta"));
  HKEY settings = Create(kSettingsKey);
  for (const StoredValue& value : values) {
    ASSERT_EQ(ERROR_SUCCESS, Set(settings, value.name, value.type, value.bytes));
  }
  RegCloseKey(Create(u"Software\\Alpha"));
  RegCloseKey(settings);

  // Keys in name order without regard to case, each with its section; values as first set.
  EXPECT_EQ(ReadBytes(hive_),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Alpha]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\beta]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Tovimo]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Tovimo\\Hanaboe]\n"
            "\"DictPath\"=\"\\\\My Documents\\\\辞書.dic\"\n"
            "\"PreWait\"=dword:0000000a\n"
            "\"JIS\"=dword:ffffffff\n"
            "\"Quote\"=\"say \\\"hi\\\"\"\n"
            "@=\"unnamed\"\n"
            "\"NoNul\"=hex(1):41,00\n"
            "\"TwoLines\"=hex(1):61,00,0a,00,62,00,00,00\n"
            "\"ShortDword\"=hex(4):01,00\n"
            "\"Multi\"=hex(7):41,00,00,00,00,00\n"
            "\"Quad\"=hex(b):01,02,03,04,05,06,07,08\n"
            "\"Empty\"=hex:\n"
            "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
            "  16,17,18,19,1a,1b,1c,1d\n"
            "\n");

  // From here on the parser is tested: the tree written above is dropped and read again from the
  // text.
  ReloadRegistry();
  ASSERT_EQ(ERROR_SUCCESS, Open(kSettingsKey, &settings));
  for (const StoredValue& value : values) {
    SCOPED_TRACE(testing::Message() << "value " << (&value - values.data()));
    BYTE buffer[64];
    // Set on each pass, because the call writes the value's length over it. The longest value,
    // DictPath, is 21 units or 42 bytes and fits the 64.
    DWORD size = sizeof buffer;
    DWORD type = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(settings, value.name, nullptr, &type, buffer, &size));
    EXPECT_EQ(value.type, type);
    EXPECT_EQ(value.bytes, std::string(reinterpret_cast<char*>(buffer), size));
  }
  RegCloseKey(settings);
}

// The settings as the program saves and loads them: DictPath with its terminating NUL counted,
// the numbers as 4-byte REG_DWORDs.
TEST_F(RegistryTest, SettingsSurviveAFreshStart) {
  std::u16string path = u"\\My Documents\\L.dic";
  HKEY key = Create(kSettingsKey);
  ASSERT_EQ(ERROR_SUCCESS, Set(key, u"DictPath", REG_SZ, StringBytes(path)));
  ASSERT_EQ(ERROR_SUCCESS, Set(key, u"PreWait", REG_DWORD, DwordBytes(25)));
  ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));

  ReloadRegistry();
  ASSERT_EQ(ERROR_SUCCESS, Open(kSettingsKey, &key));
  WCHAR dictPath[260] = {};
  DWORD size = 520;
  DWORD type = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"DictPath", nullptr, &type,
                                            reinterpret_cast<BYTE*>(dictPath), &size));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ((path.size() + 1) * 2, size);
  EXPECT_EQ(path, std::u16string(dictPath));

  DWORD preWait = 0;
  // The last call left the path's 40 bytes here, so the room for a DWORD has to be stated again.
  size = 4;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"PreWait", nullptr, &type,
                                            reinterpret_cast<BYTE*>(&preWait), &size));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
  EXPECT_EQ(4u, size);
  EXPECT_EQ(25u, preWait);
  RegCloseKey(key);
}

// The stored type is answered and nothing is converted or refused, even though the caller reads
// into a DWORD. The bytes 01 02 00 00 read as 0x00000201 on a little-endian host.
TEST_F(RegistryTest, ValueOfAnotherTypeIsReadAsItsRawBytes) {
  HKEY key = Create(kSettingsKey);
  ASSERT_EQ(ERROR_SUCCESS, Set(key, u"QuickSend", REG_BINARY, std::string("\x01\x02\x00\x00", 4)));
  DWORD quickSend = 0;
  DWORD size = 4;
  DWORD type = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"QuickSend", nullptr, &type,
                                            reinterpret_cast<BYTE*>(&quickSend), &size));
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
  EXPECT_EQ(0x0201u, quickSend);
  RegCloseKey(key);
}

// The three variables start with known values, so a store into one of them shows. A caller can
// thus put its default into the variable first and keep it when the value is missing.
TEST_F(RegistryTest, MissingValueLeavesTheBufferAsItWas) {
  HKEY key = Create(kSettingsKey);
  DWORD postWait = 10;
  DWORD size = 4;
  DWORD type = 77;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key, u"PostWait", nullptr, &type,
                                                   reinterpret_cast<BYTE*>(&postWait), &size));
  EXPECT_EQ(10u, postWait);
  EXPECT_EQ(4u, size);
  EXPECT_EQ(77u, type);
  RegCloseKey(key);
}

// DictPath is read into 520 bytes: a path of 259 units fits with its NUL, one of 260 does not,
// and then the buffer is left whole instead of holding a cut-off path.
TEST_F(RegistryTest, TooSmallBufferAnswersMoreDataWithTheSizeAndIsLeftAlone) {
  HKEY key = Create(kSettingsKey);
  // 259 units and the NUL make 260 * 2 = 520 bytes, exactly the buffer; one unit more makes 522.
  ASSERT_EQ(ERROR_SUCCESS, Set(key, u"Fits", REG_SZ, StringBytes(std::u16string(259, u'a'))));
  ASSERT_EQ(ERROR_SUCCESS, Set(key, u"TooLong", REG_SZ, StringBytes(std::u16string(260, u'b'))));

  WCHAR dictPath[260];
  DWORD size = 520;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"Fits", nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(dictPath), &size));
  EXPECT_EQ(520u, size);

  std::fill(std::begin(dictPath), std::end(dictPath), u'x');
  size = 520;
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExW(key, u"TooLong", nullptr, nullptr,
                                              reinterpret_cast<BYTE*>(dictPath), &size));
  EXPECT_EQ(522u, size);
  EXPECT_EQ(std::u16string(260, u'x'), std::u16string(dictPath, 260));

  // Without a buffer the size alone is answered.
  size = 0;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"TooLong", nullptr, nullptr, nullptr, &size));
  EXPECT_EQ(522u, size);
  RegCloseKey(key);
}

// Deletion takes the whole branch: Below goes with its parent, while Software\Tovimo stays though
// it is left empty. Both the tree in memory, through the old handle, and the file, after a reload,
// are asked.
TEST_F(RegistryTest, DeletingTheKeyKeepsTheKeyAboveIt) {
  HKEY key = Create(kSettingsKey);
  ASSERT_EQ(ERROR_SUCCESS, Set(key, u"JIS", REG_DWORD, DwordBytes(1)));
  RegCloseKey(Create(u"Software\\Tovimo\\Hanaboe\\Below"));

  ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKey));
  // A handle still open on the deleted key says so.
  DWORD jis = 0;
  DWORD size = 4;
  EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExW(key, u"JIS", nullptr, nullptr,
                                                reinterpret_cast<BYTE*>(&jis), &size));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));

  ReloadRegistry();
  HKEY opened = nullptr;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, Open(kSettingsKey, &opened));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, Open(u"Software\\Tovimo\\Hanaboe\\Below", &opened));
  ASSERT_EQ(ERROR_SUCCESS, Open(u"Software\\Tovimo", &opened));
  RegCloseKey(opened);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKey));
  // The deleted sections stood last in the file, so the text must now end with the section above
  // them.
  EXPECT_THAT(ReadBytes(hive_), testing::EndsWith("[HKEY_CURRENT_USER\\Software\\Tovimo]\n\n"));
}

TEST_F(RegistryTest, NamesMatchWithoutRegardToCase) {
  HKEY key = Create(kSettingsKey);
  ASSERT_EQ(ERROR_SUCCESS, Set(key, u"PreWait", REG_DWORD, DwordBytes(1)));
  RegCloseKey(key);

  DWORD disposition = 0;
  WCHAR noClass[] = u"";
  // The same path in other letter case must open the key made above, not make a second one beside
  // it; disposition tells which happened.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\tovimo\\HANABOE", 0,
                                           noClass, 0, 0, nullptr, &key, &disposition));
  EXPECT_EQ(static_cast<DWORD>(REG_OPENED_EXISTING_KEY), disposition);
  ASSERT_EQ(ERROR_SUCCESS, Set(key, u"prewait", REG_DWORD, DwordBytes(2)));
  DWORD preWait = 0;
  DWORD size = 4;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"PREWAIT", nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(&preWait), &size));
  EXPECT_EQ(2u, preWait);
  RegCloseKey(key);
  // One key and one value, under the names first given.
  EXPECT_THAT(ReadBytes(hive_), testing::EndsWith("[HKEY_CURRENT_USER\\Software\\Tovimo\\Hanaboe]\n"
                                                  "\"PreWait\"=dword:00000002\n\n"));
}

TEST_F(RegistryTest, BadCallsAreRefusedAndChangeNothing) {
  HKEY key = Create(kSettingsKey);
  HKEY opened = nullptr;
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, 0, nullptr));
  // The hive holds HKEY_CURRENT_USER alone, so another root is an invalid handle rather than a
  // missing key.
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, 0, &opened));
  // Two backslashes in a row, and the leading one below, would mean a key with an empty name.
  EXPECT_EQ(ERROR_INVALID_PARAMETER, Open(u"Software\\\\Tovimo", &opened));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, Open(u"\\Software", &opened));
  // The data is fine, but a name with a line break could not be written on one line of the hive.
  EXPECT_EQ(ERROR_INVALID_PARAMETER, Set(key, u"Two\nLines", REG_DWORD, DwordBytes(1)));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueExW(key, u"NoData", 0, REG_BINARY, nullptr, 4));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegDeleteKeyW(HKEY_CURRENT_USER, u""));
  std::string before = ReadBytes(hive_);

  ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));
  EXPECT_EQ(ERROR_INVALID_HANDLE, Set(key, u"JIS", REG_DWORD, DwordBytes(1)));
  // A handle from before a fresh start is no longer open.
  ASSERT_EQ(ERROR_SUCCESS, Open(kSettingsKey, &key));
  ReloadRegistry();
  EXPECT_EQ(ERROR_INVALID_HANDLE, Set(key, u"JIS", REG_DWORD, DwordBytes(1)));
  EXPECT_EQ(before, ReadBytes(hive_));
}

// The hive is replaced by renaming a complete new file over it: a reader of the old file still
// reads all of it, and no temporary file is left behind.
TEST_F(RegistryTest, RewriteReplacesTheWholeFile) {
  HKEY key = Create(kSettingsKey);
  ASSERT_EQ(ERROR_SUCCESS, Set(key, u"PreWait", REG_DWORD, DwordBytes(1)));
  std::string before = ReadBytes(hive_);
  // Opened before the next change, so the stream holds on to the old file while the rename gives
  // its name to a new one. Had the file been rewritten in place, the text read below would not be
  // the old one.
  std::ifstream oldReader(hive_, std::ios::binary);

  ASSERT_EQ(ERROR_SUCCESS, Set(key, u"PostWait", REG_DWORD, DwordBytes(2)));
  std::ostringstream oldText;
  oldText << oldReader.rdbuf();
  EXPECT_EQ(before, oldText.str());
  EXPECT_THAT(ReadBytes(hive_), HasSubstr("\"PostWait\"=dword:00000002\n"));
  // Lists the folder: one name means that the temporary file has been renamed and nothing was kept
  // aside.
  EXPECT_EQ(std::vector<std::string>{"registry.reg"}, [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }());
  RegCloseKey(key);
}

// A change that cannot be saved is not made: the call says so and the file keeps its text.
TEST_F(RegistryTest, ChangeThatCannotBeSavedIsUndone) {
  HKEY key = Create(kSettingsKey);
  ASSERT_EQ(ERROR_SUCCESS, Set(key, u"PreWait", REG_DWORD, DwordBytes(1)));
  std::string before = ReadBytes(hive_);
  // The temporary file's name taken by a folder makes every save fail.
  std::filesystem::create_directory(hive_ + ".new");

  testing::internal::CaptureStderr();
  // The four calls each need a different undo: put back the old data, drop the added value, take
  // out the two new keys, and put back the deleted key.
  EXPECT_EQ(ERROR_CANTWRITE, Set(key, u"PreWait", REG_DWORD, DwordBytes(2)));
  EXPECT_EQ(ERROR_CANTWRITE, Set(key, u"PostWait", REG_DWORD, DwordBytes(3)));
  HKEY made = nullptr;
  WCHAR noClass[] = u"";
  EXPECT_EQ(ERROR_CANTWRITE, RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\New\\Deeper", 0,
                                             noClass, 0, 0, nullptr, &made, nullptr));
  EXPECT_EQ(ERROR_CANTWRITE, RegDeleteKeyW(HKEY_CURRENT_USER, kSettingsKey));
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              HasSubstr("cannot save the registry hive " + hive_));

  EXPECT_EQ(before, ReadBytes(hive_));
  DWORD preWait = 0;
  DWORD size = 4;
  // Uses the handle opened before the failed delete, so it also shows that the key has not stayed
  // marked as deleted.
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"PreWait", nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(&preWait), &size));
  EXPECT_EQ(1u, preWait);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key, u"PostWait", nullptr, nullptr,
                                                   nullptr, &size));
  // The key in between must be gone too, not only Deeper at the end of the path.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, Open(u"Software\\New", &made));
  HKEY opened = nullptr;
  EXPECT_EQ(ERROR_SUCCESS, Open(kSettingsKey, &opened));
  RegCloseKey(opened);
  RegCloseKey(key);
}

// A hive as a person might write it by hand with the registry editor's conventions.
TEST_F(RegistryTest, ReadsHandWrittenRegistryEditorText) {
  // Written after SetUp and without another reload, which works because the file is read at the
  // first registry call. It holds what the writer itself does not produce: a byte order mark, \r\n
  // line ends, a comment, the root name in small letters, capital hex digits, a blank between
  // bytes and a deeper indent.
  WriteBytes(hive_,
             "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
             "\r\n"
             "; settings of the input front end\r\n"
             "[hkey_current_user\\Software\\Tovimo\\Hanaboe]\r\n"
             "\"PreWait\"=dword:0000001E\r\n"
             "\"Blob\"=hex:01, 02,\\\r\n"
             "    03\r\n");
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, Open(kSettingsKey, &key));
  DWORD preWait = 0;
  DWORD size = 4;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"PreWait", nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(&preWait), &size));
  EXPECT_EQ(30u, preWait);
  BYTE blob[8];
  size = sizeof blob;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"Blob", nullptr, nullptr, blob, &size));
  EXPECT_EQ(std::string("\x01\x02\x03"), std::string(reinterpret_cast<char*>(blob), size));
  RegCloseKey(key);
}

struct DamagedHive {
  const char* text;
  const char* fault;  // what the report says
};

// The report must name the line of the fault. The loop then checks the whole recovery: the bad
// file is renamed with its bytes unchanged, the registry starts empty, and the next change writes
// a good hive under the old name, which the next pass overwrites with its own text.
TEST_F(RegistryTest, DamagedHiveIsReportedAndKeptAside) {
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  const std::vector<DamagedHive> cases = {
      {"REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n", "line 1: the first line is not"},
      {"", "line 1: an empty file"},
      {"Windows Registry Editor Version 5.00\n\n\"PreWait\"=dword:00000001\n",
       "line 3: a value line outside any key"},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software]\n",
       "line 3: a key outside HKEY_CURRENT_USER"},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\n",
       "line 3: a key line without its closing ']'"},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A\\\\B]\n",
       "line 3: an empty key name"},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\"PreWait\"=dword:1\n",
       "line 4: a dword that is not eight hex digits"},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\"DictPath\"=\"C:\\\n",
       "line 4: a '\\' that is not followed by"},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\"DictPath\"=\"open\n",
       "line 4: a text without its closing '\"'"},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\"Name\"=\"\xff\"\n",
       "line 4: a text that is not UTF-8"},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\"B\"=hex:01,2,03\n",
       "line 4: hex data that is not two-digit bytes"},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\"B\"=hex:01,\\\n",
       "line 4: hex data continued past the end of the file"},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\"B\"=hex(zz):01\n",
       "line 4: a hex(type) without a type"},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\"B\"=-\n",
       "line 4: value data that is not"},
      {"Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\nPreWait=1\n",
       "line 4: a line that is neither a key, a value nor a comment"},
  };
  // The files kept aside pile up in the one folder, so the third case must get .damaged-3.
  int aside = 0;
  for (const DamagedHive& damaged : cases) {
    SCOPED_TRACE(damaged.text);
    WriteBytes(hive_, damaged.text);
    ReloadRegistry();
    // Started after the reload because the file is read, and the fault reported, in Open below.
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, Open(u"Software", &key));
    std::string report = testing::internal::GetCapturedStderr();
    std::string keptAs = hive_ + ".damaged-" + std::to_string(++aside);
    EXPECT_THAT(report, HasSubstr("registry hive " + hive_ + ", " + damaged.fault));
    EXPECT_THAT(report, HasSubstr("kept aside as " + keptAs));
    EXPECT_EQ(damaged.text, ReadBytes(keptAs));
    EXPECT_FALSE(std::filesystem::exists(hive_));

    // The device goes on with an empty registry, saved afresh.
    RegCloseKey(Create(u"Software\\Tovimo"));
    EXPECT_EQ(header + "[HKEY_CURRENT_USER]\n\n[HKEY_CURRENT_USER\\Software]\n\n"
                       "[HKEY_CURRENT_USER\\Software\\Tovimo]\n\n",
              ReadBytes(hive_));
  }
}

// Without a path set, the hive is registry.reg in the storage root, and a device with another
// root has another registry.
TEST_F(RegistryTest, HiveLivesInTheStorageRoot) {
  TempDir other;
  // The fixture's own path would win over the storage root, so it is cleared first.
  SetRegistryHivePath("");
  storage::SetRoot(dir_.path());
  EXPECT_EQ(hive_, RegistryHivePath());
  RegCloseKey(Create(kSettingsKey));
  EXPECT_TRUE(std::filesystem::exists(hive_));

  // No reload follows: changing the root alone must make the next call use the other folder's
  // hive, which does not exist yet.
  storage::SetRoot(other.path());
  HKEY key = nullptr;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, Open(kSettingsKey, &key));
  storage::SetRoot("");
}

}  // namespace
