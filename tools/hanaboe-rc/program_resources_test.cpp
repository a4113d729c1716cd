// The program's compiled resources read back through the device's lookups, as the program's
// code will read them: the dialog templates field by field, the accelerator table, the icons
// at their sizes; and the table compiled into the program holds what the .res file holds.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "device/resource_handles.h"
#include "platform/win32_resource.h"
#include "rc_testing.h"
#include "resources/hanaboe_resources.h"
#include "resources/resource.h"
#include "test_files.h"

namespace {

const HINSTANCE kProgram = reinterpret_cast<HINSTANCE>(0x7100);

class ProgramResources : public ::testing::Test {
 protected:
  void SetUp() override { BindResourceTable(kProgram, &kHanaboeResources); }
  void TearDown() override { BindResourceTable(kProgram, nullptr); }

  // The bytes of a resource, found and loaded as the program does.
  std::string Load(WORD name, LPCWSTR type) {
    HRSRC resource = FindResourceW(kProgram, MAKEINTRESOURCEW(name), type);
    const void* data = LockResource(LoadResource(kProgram, resource));
    if (data == nullptr) return "";
    return std::string(static_cast<const char*>(data), SizeofResource(kProgram, resource));
  }
};

// A class or text field of a template: 0xFFFF and a number, or UTF-16 text.
struct Field {
  int ordinal = -1;
  std::u16string text;
};

// Reads a template's fields in order, as the dialog code of the device does.
class TemplateReader {
 public:
  explicit TemplateReader(const std::string& bytes) : bytes_(bytes) {}

  template <typename Record>
  Record Read() {
    Record record;
    EXPECT_LE(at_ + sizeof record, bytes_.size());
    std::memcpy(&record, bytes_.data() + at_, sizeof record);
    at_ += sizeof record;
    return record;
  }
  WORD Word() { return Read<WORD>(); }
  Field NameOrText() {
    Field field;
    if (Word() == 0xFFFF) {
      field.ordinal = Word();
      return field;
    }
    at_ -= 2;
    for (WORD unit = Word(); unit != 0; unit = Word()) field.text.push_back(unit);
    return field;
  }
  void AlignTo4() { at_ = (at_ + 3) / 4 * 4; }
  size_t at() const { return at_; }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

TEST_F(ProgramResources, BoxHostTemplateIsAFontedPopupWithoutControls) {
  const std::string bytes = Load(IDD_BOX_HOST, RT_DIALOG);
  ASSERT_FALSE(bytes.empty());
  TemplateReader reader(bytes);
  const auto dialog = reader.Read<DLGTEMPLATE>();
  EXPECT_EQ(dialog.style, 0x80800040u);
  EXPECT_EQ(dialog.style, static_cast<DWORD>(WS_POPUP | WS_BORDER | DS_SETFONT));
  EXPECT_EQ(dialog.dwExtendedStyle, 0u);
  EXPECT_EQ(dialog.cdit, 0);
  EXPECT_EQ(dialog.x, 0);
  EXPECT_EQ(dialog.y, 0);
  EXPECT_EQ(dialog.cx, 241);
  EXPECT_EQ(dialog.cy, 16);
  EXPECT_EQ(reader.Word(), 0);  // no menu
  EXPECT_EQ(reader.Word(), 0);  // no window class
  EXPECT_EQ(reader.NameOrText().text, u"");
  EXPECT_EQ(reader.Word(), 8);
  EXPECT_EQ(reader.NameOrText().text, u"VurivizUdezuz");
  EXPECT_EQ(reader.at(), bytes.size());
}

// A control as the setup dialog's table gives it; the class is the kind of control, whether
// the template names it by its predefined number or by its name.
struct Control {
  int id;
  const char16_t* windowClass;  // u"BUTTON", u"EDIT" or u"STATIC"
  DWORD style;                  // without WS_CHILD | WS_VISIBLE
  short x, y, cx, cy;
  Field text;
};

const std::vector<Control> kSetupControls = {
    {IDC_DICT_BUTTON, u"BUTTON", BS_PUSHBUTTON | BS_CENTER | WS_TABSTOP, 2, 2, 53, 13, {-1, u"&Dictionary"}},
    {IDC_DICT_PATH, u"EDIT", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 60, 2, 125, 12, {}},
    {IDC_PRE_WAIT, u"EDIT", WS_BORDER | ES_NUMBER | WS_TABSTOP, 60, 19, 14, 12, {}},
    {IDC_POST_WAIT, u"EDIT", WS_BORDER | ES_NUMBER | WS_TABSTOP, 60, 35, 14, 12, {}},
    {IDC_QUICK_SEND, u"BUTTON", BS_AUTOCHECKBOX | BS_LEFTTEXT | BS_RIGHT | WS_TABSTOP, 89, 19, 56, 12,
     {-1, u"&Quick send"}},
    {IDC_EXIT, u"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 151, 19, 34, 12, {-1, u"&Exit"}},
    {IDC_UNINSTALL, u"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 151, 35, 34, 12, {-1, u"UnInst"}},
    {-1, u"STATIC", SS_RIGHT | WS_GROUP, 2, 20, 53, 9, {-1, u"Pre-Paste Wait"}},
    {-1, u"STATIC", SS_RIGHT | WS_GROUP, 2, 37, 53, 9, {-1, u"Post-Paste Wait"}},
    {IDC_ABOUT, u"STATIC", SS_LEFT | WS_BORDER, 2, 52, 143, 30, {}},
    {-1, u"STATIC", SS_ICON, 157, 57, 21, 20, {IDI_HANABOE, u""}},
    {IDC_JIS, u"BUTTON", BS_AUTOCHECKBOX | BS_LEFTTEXT | BS_RIGHT | WS_TABSTOP, 89, 35, 56, 12,
     {-1, u"&JIS"}},
};

std::u16string ClassName(const Field& windowClass) {
  switch (windowClass.ordinal) {
    case 0x0080: return u"BUTTON";
    case 0x0081: return u"EDIT";
    case 0x0082: return u"STATIC";
    case -1: return windowClass.text;
    default: return u"?";
  }
}

TEST_F(ProgramResources, SetupTemplateHasEveryControlInOrder) {
  const std::string bytes = Load(IDD_SETUP, RT_DIALOG);
  ASSERT_FALSE(bytes.empty());
  TemplateReader reader(bytes);
  const auto dialog = reader.Read<DLGTEMPLATE>();
  EXPECT_EQ(dialog.style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER |
                                             DS_MODALFRAME | DS_SETFONT | DS_SYSMODAL));
  EXPECT_EQ(dialog.dwExtendedStyle, static_cast<DWORD>(WS_EX_CAPTIONOKBTN));
  EXPECT_EQ(dialog.dwExtendedStyle, 0x80000000u);
  EXPECT_EQ(dialog.cx, 187);
  EXPECT_EQ(dialog.cy, 85);
  ASSERT_EQ(dialog.cdit, kSetupControls.size());
  EXPECT_EQ(reader.Word(), 0);  // no menu
  EXPECT_EQ(reader.Word(), 0);  // no window class
  EXPECT_EQ(reader.NameOrText().text, u"Hanaboe Setup");
  EXPECT_EQ(reader.Word(), 8);
  EXPECT_EQ(reader.NameOrText().text, u"VurivizUdezuz");

  for (const Control& expected : kSetupControls) {
    SCOPED_TRACE("control " + std::to_string(expected.id) + " at " + std::to_string(expected.x) +
                 ", " + std::to_string(expected.y));
    reader.AlignTo4();
    const auto item = reader.Read<DLGITEMTEMPLATE>();
    EXPECT_EQ(item.id, static_cast<WORD>(expected.id));
    EXPECT_EQ(item.style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | expected.style));
    EXPECT_EQ(item.dwExtendedStyle, 0u);
    EXPECT_EQ(item.x, expected.x);
    EXPECT_EQ(item.y, expected.y);
    EXPECT_EQ(item.cx, expected.cx);
    EXPECT_EQ(item.cy, expected.cy);
    EXPECT_EQ(ClassName(reader.NameOrText()), expected.windowClass);
    const Field text = reader.NameOrText();
    EXPECT_EQ(text.ordinal, expected.text.ordinal);
    EXPECT_EQ(text.text, expected.text.text);
    EXPECT_EQ(reader.Word(), 0);  // no creation data
  }
  EXPECT_EQ(reader.at(), bytes.size());
}

TEST_F(ProgramResources, AcceleratorsAreAltJAltSAltX) {
  HACCEL accelerators = LoadAcceleratorsW(kProgram, MAKEINTRESOURCEW(IDR_ACCELERATORS));
  ASSERT_NE(accelerators, nullptr);
  const auto* entries = reinterpret_cast<const ACCELTABLEENTRY*>(accelerators);
  const struct {
    WORD key;
    WORD command;
  } expected[] = {{'J', ID_TOGGLE_JIS}, {'S', ID_SETUP}, {'X', ID_EXIT}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].fFlags & ~FLASTENTRY, FALT | FVIRTKEY | FNOINVERT);
    EXPECT_EQ((entries[i].fFlags & FLASTENTRY) != 0, i == 2);
    EXPECT_EQ(entries[i].wAnsi, expected[i].key);
    EXPECT_EQ(entries[i].wId, expected[i].command);
  }
  EXPECT_EQ(ID_TOGGLE_JIS, 10005);
  EXPECT_EQ(ID_SETUP, 40002);
  EXPECT_EQ(ID_EXIT, 40001);
}

// The colours an icon uses where it is drawn.
std::set<uint32_t> Colours(const LoadedIcon& icon) {
  std::set<uint32_t> colours;
  for (const uint32_t pixel : icon.pixels) {
    if ((pixel >> 24) != 0) colours.insert(pixel);
  }
  return colours;
}

uint32_t Pixel(const LoadedIcon& icon, int x, int y) {
  return icon.pixels[static_cast<size_t>(y) * icon.width + x];
}

TEST_F(ProgramResources, IconsLoadAtTheirSizesAndDepths) {
  const struct {
    WORD name;
    int size;
    int bitCount;
    size_t maxColours;
  } icons[] = {{IDI_HANABOE, 32, 4, 16}, {IDI_HANABOE, 16, 4, 16}, {IDI_TRAY_STATE_0, 16, 2, 4},
               {IDI_TRAY_STATE_1, 16, 2, 4}};
  for (const auto& expected : icons) {
    SCOPED_TRACE("icon " + std::to_string(expected.name) + " at " + std::to_string(expected.size));
    HICON icon = static_cast<HICON>(LoadImageW(kProgram, MAKEINTRESOURCEW(expected.name), IMAGE_ICON,
                                               expected.size, expected.size, LR_DEFAULTCOLOR));
    const LoadedIcon* loaded = LoadedIconOf(icon);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width, expected.size);
    EXPECT_EQ(loaded->height, expected.size);
    EXPECT_EQ(loaded->bitCount, expected.bitCount);
    EXPECT_LE(Colours(*loaded).size(), expected.maxColours);
    EXPECT_GT(Colours(*loaded).size(), 2u);
    EXPECT_EQ(Pixel(*loaded, 0, 0) >> 24, 0u) << "the corner shows the background";
    EXPECT_EQ(Pixel(*loaded, expected.size / 2, expected.size / 2) >> 24, 0xFFu) << "the middle is drawn";
    EXPECT_TRUE(DestroyIcon(icon));
  }
  const LoadedIcon* large = LoadedIconOf(LoadIconW(kProgram, MAKEINTRESOURCEW(IDI_HANABOE)));
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(large->width, 32);
}

// Pixels of the hand-drawn blossom: its top outline, the notch between the two lobes of the top
// petal, the white vein below it, the yellow centre; the two tray states share the drawing and
// differ in colour.
TEST_F(ProgramResources, TrayIconsShowTheBlossomInTwoColourings) {
  const auto load = [&](WORD name) {
    return LoadedIconOf(static_cast<HICON>(
        LoadImageW(kProgram, MAKEINTRESOURCEW(name), IMAGE_ICON, 16, 16, LR_SHARED)));
  };
  const LoadedIcon* normal = load(IDI_TRAY_STATE_0);
  const LoadedIcon* putAway = load(IDI_TRAY_STATE_1);
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(putAway, nullptr);
  EXPECT_EQ(Pixel(*normal, 6, 0), 0xFF000000u);
  EXPECT_EQ(Pixel(*normal, 7, 0) >> 24, 0u);
  EXPECT_EQ(Pixel(*normal, 7, 1), 0xFF000000u);
  EXPECT_EQ(Pixel(*normal, 7, 3), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(*normal, 7, 8), 0xFFFFD84Au);
  for (size_t i = 0; i < normal->pixels.size(); ++i) {
    EXPECT_EQ(normal->pixels[i] >> 24, putAway->pixels[i] >> 24) << "pixel " << i;
  }
  EXPECT_NE(Pixel(*normal, 7, 8), Pixel(*putAway, 7, 8));
}

TEST_F(ProgramResources, IconSizesChooseTheNearestImage) {
  const auto load = [&](int size, UINT flags) {
    return LoadedIconOf(static_cast<HICON>(
        LoadImageW(kProgram, MAKEINTRESOURCEW(IDI_HANABOE), IMAGE_ICON, size, size, flags | LR_SHARED)));
  };
  const LoadedIcon* small = load(16, 0);
  const LoadedIcon* large = load(32, 0);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_NE(small->pixels, large->pixels) << "two drawings, not one scaled";
  // 20 x 20 is nearest to 16 x 16: that image, stretched.
  const LoadedIcon* stretched = load(20, 0);
  ASSERT_NE(stretched, nullptr);
  EXPECT_EQ(stretched->width, 20);
  EXPECT_EQ(Pixel(*stretched, 19, 19), Pixel(*small, 15, 15));
  EXPECT_EQ(Pixel(*stretched, 10, 10), Pixel(*small, 8, 8));
  // A size of 0 takes the first image's, or with LR_DEFAULTSIZE the system icon size.
  EXPECT_EQ(load(0, 0)->width, 32);
  EXPECT_EQ(load(0, LR_DEFAULTSIZE)->width, 32);
  EXPECT_EQ(load(0, 0), large) << "shared: the same handle for the same icon and size";
}

TEST_F(ProgramResources, CompiledTableHoldsWhatTheResFileHolds) {
  const std::vector<rc_testing::ResEntry> res =
      rc_testing::ReadRes(testing_files::ReadBytes(HANABOE_RES_FILE));
  ASSERT_EQ(res.size(), kHanaboeResources.count + 1);  // and the empty first entry
  for (size_t i = 0; i < kHanaboeResources.count; ++i) {
    const ResourceEntry& entry = kHanaboeResources.entries[i];
    SCOPED_TRACE("type " + std::to_string(entry.type) + ", resource " + std::to_string(entry.name));
    EXPECT_EQ(entry.type, res[i + 1].type);
    EXPECT_EQ(entry.name, res[i + 1].name);
    EXPECT_EQ(entry.language, res[i + 1].language);
    EXPECT_EQ(entry.language, 0x0409);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.data), entry.size), res[i + 1].data);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(entry.data) % 4, 0u);
  }
}

}  // namespace
