// Reading DLGTEMPLATE bytes: the header and its texts, controls named by number or by name, an
// icon named by number, and templates that end early.
#include "dialogs/dialog_template.h"
#include "dialog_testing.h"

namespace {

using dialog_testing::DialogBytes;

DialogBytes SetupLike() {
  DialogBytes setup(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_MODALFRAME | DS_SETFONT,
                    WS_EX_CAPTIONOKBTN, 0, 0, 187, 85, u"Hanaboe Setup");
  setup.Add(u"Button", u"&Dictionary", 1009, BS_PUSHBUTTON | BS_CENTER | WS_TABSTOP, 2, 2, 53, 13)
      .Add(0x0081, u"", 1007, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 60, 2, 125, 12)
      .Add(0x0082, u"", 0xFFFF, SS_ICON, 157, 57, 21, 20, 101);
  return setup;
}

TEST(DialogTemplateTest, ReadsTheHeaderAndEveryItem) {
  DialogBytes bytes = SetupLike();
  device::DialogTemplate dialog;
  ASSERT_TRUE(device::ReadDialogTemplate(bytes.get(), bytes.size(), dialog));
  EXPECT_EQ(dialog.style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER |
                                             DS_MODALFRAME | DS_SETFONT));
  EXPECT_EQ(dialog.exStyle, static_cast<DWORD>(WS_EX_CAPTIONOKBTN));
  EXPECT_EQ(dialog.cx, 187);
  EXPECT_EQ(dialog.cy, 85);
  EXPECT_FALSE(dialog.hasMenu);
  EXPECT_EQ(dialog.className, u"");
  EXPECT_EQ(dialog.caption, u"Hanaboe Setup");
  EXPECT_EQ(dialog.pointSize, 8);
  EXPECT_EQ(dialog.font, u"VurivizUdezuz");
  ASSERT_EQ(dialog.items.size(), 3u);
  // Classes come out by their names in capitals, however the template gives them.
  EXPECT_EQ(dialog.items[0].className, u"BUTTON");
  EXPECT_EQ(dialog.items[0].text, u"&Dictionary");
  EXPECT_EQ(dialog.items[0].id, 1009);
  EXPECT_EQ(dialog.items[0].x, 2);
  EXPECT_EQ(dialog.items[0].cy, 13);
  EXPECT_EQ(dialog.items[1].className, u"EDIT");
  EXPECT_EQ(dialog.items[1].style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_BORDER |
                                                      ES_AUTOHSCROLL | WS_TABSTOP));
  EXPECT_EQ(dialog.items[2].className, u"STATIC");
  EXPECT_EQ(dialog.items[2].text, u"");
  EXPECT_EQ(dialog.items[2].textResource, 101);
  EXPECT_EQ(dialog.items[2].id, 0xFFFF);
}

TEST(DialogTemplateTest, ATemplateThatEndsEarlyIsRefused) {
  DialogBytes bytes = SetupLike();
  const auto* whole = reinterpret_cast<const unsigned char*>(bytes.get());
  device::DialogTemplate dialog;
  // Cut anywhere short of its last item's end; each is read from a copy of just that size.
  for (size_t size = 0; size < bytes.size(); ++size) {
    std::vector<unsigned char> cut(whole, whole + size);
    EXPECT_FALSE(device::ReadDialogTemplate(cut.data(), cut.size(), dialog)) << size << " bytes";
  }
  EXPECT_FALSE(device::ReadDialogTemplate(nullptr, 100, dialog));
}

TEST(DialogTemplateTest, AnExtendedTemplateIsRefused) {
  // DLGTEMPLATEEX: version 1, signature 0xFFFF.
  const WORD extended[] = {1, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  device::DialogTemplate dialog;
  EXPECT_FALSE(device::ReadDialogTemplate(extended, sizeof extended, dialog));
}

}  // namespace
