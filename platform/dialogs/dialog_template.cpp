#include "dialogs/dialog_template.h"

#include <cstring>
#include <iterator>

#include "platform/win32_system.h"

namespace device {
namespace {

// The predefined control classes a template may give by number.
struct PredefinedClass {
  WORD number;
  const char16_t* name;
};
constexpr PredefinedClass kPredefinedClasses[] = {
    {0x0080, u"BUTTON"},    {0x0081, u"EDIT"},      {0x0082, u"STATIC"},
    {0x0083, u"LISTBOX"},   {0x0084, u"SCROLLBAR"}, {0x0085, u"COMBOBOX"},
};

// Reads little-endian fields from the template, never past its size.
class TemplateReader {
 public:
  TemplateReader(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {}

  bool Skip(size_t count) {
    if (size_ - offset_ < count) return false;
    offset_ += count;
    return true;
  }
  bool Word(WORD& value) {
    if (size_ - offset_ < 2) return false;
    value = static_cast<WORD>(bytes_[offset_] | bytes_[offset_ + 1] << 8);
    offset_ += 2;
    return true;
  }
  bool Short(short& value) {
    WORD word = 0;
    if (!Word(word)) return false;
    value = static_cast<short>(word);
    return true;
  }
  bool Dword(DWORD& value) {
    WORD low = 0;
    WORD high = 0;
    if (!Word(low) || !Word(high)) return false;
    value = low | static_cast<DWORD>(high) << 16;
    return true;
  }
  // A NUL-terminated text whose first unit has been read already.
  bool TextFrom(WORD first, std::u16string& text) {
    text.clear();
    for (WORD unit = first; unit != 0;) {
      text.push_back(static_cast<char16_t>(unit));
      if (!Word(unit)) return false;
    }
    return true;
  }
  bool Text(std::u16string& text) {
    WORD first = 0;
    return Word(first) && TextFrom(first, text);
  }
  // A name or a number: 0 for none, 0xFFFF and the number, or a text.
  bool NameOrNumber(std::u16string& name, WORD& number) {
    name.clear();
    number = 0;
    WORD first = 0;
    if (!Word(first)) return false;
    if (first == 0) return true;
    if (first == 0xFFFF) return Word(number);
    return TextFrom(first, name);
  }
  bool AlignTo(size_t alignment) {
    size_t padding = (alignment - offset_ % alignment) % alignment;
    return Skip(padding);
  }

 private:
  const unsigned char* bytes_;
  size_t size_;
  size_t offset_ = 0;
};

std::u16string ClassNameOf(const std::u16string& name, WORD number) {
  for (const PredefinedClass& predefined : kPredefinedClasses) {
    if (name.empty() ? number == predefined.number : _wcsicmp(name.c_str(), predefined.name) == 0) {
      return predefined.name;
    }
  }
  if (!name.empty()) return name;
  // A number no predefined class has: kept so that creating the control fails cleanly.
  std::u16string numbered = u"#";
  for (char digit : std::to_string(number)) numbered.push_back(static_cast<char16_t>(digit));
  return numbered;
}

bool ReadItem(TemplateReader& reader, DialogItem& item) {
  if (!reader.AlignTo(4) || !reader.Dword(item.style) || !reader.Dword(item.exStyle) ||
      !reader.Short(item.x) || !reader.Short(item.y) || !reader.Short(item.cx) ||
      !reader.Short(item.cy) || !reader.Word(item.id)) {
    return false;
  }
  std::u16string className;
  WORD classNumber = 0;
  if (!reader.NameOrNumber(className, classNumber)) return false;
  if (className.empty() && classNumber == 0) return false;  // a control needs a class
  item.className = ClassNameOf(className, classNumber);
  if (!reader.NameOrNumber(item.text, item.textResource)) return false;
  // Creation data: its size in bytes, then the data, which the device's controls do not use.
  WORD dataSize = 0;
  return reader.Word(dataSize) && reader.Skip(dataSize);
}

}  // namespace

bool ReadDialogTemplate(const void* bytes, size_t size, DialogTemplate& dialog) {
  dialog = DialogTemplate();
  if (bytes == nullptr) return false;
  TemplateReader reader(static_cast<const unsigned char*>(bytes), size);
  WORD count = 0;
  if (!reader.Dword(dialog.style) || !reader.Dword(dialog.exStyle) || !reader.Word(count) ||
      !reader.Short(dialog.x) || !reader.Short(dialog.y) || !reader.Short(dialog.cx) ||
      !reader.Short(dialog.cy)) {
    return false;
  }
  // DLGTEMPLATEEX starts with version 1 and the signature 0xFFFF.
  if (dialog.style == 0xFFFF0001) return false;
  std::u16string menu;
  WORD menuNumber = 0;
  WORD classNumber = 0;
  if (!reader.NameOrNumber(menu, menuNumber)) return false;
  dialog.hasMenu = !menu.empty() || menuNumber != 0;
  if (!reader.NameOrNumber(dialog.className, classNumber)) return false;
  if (dialog.className.empty() && classNumber != 0) dialog.className = ClassNameOf(u"", classNumber);
  if (!reader.Text(dialog.caption)) return false;
  if (dialog.style & DS_SETFONT) {
    if (!reader.Word(dialog.pointSize) || !reader.Text(dialog.font)) return false;
  }
  dialog.items.resize(count);
  for (DialogItem& item : dialog.items) {
    if (!ReadItem(reader, item)) return false;
  }
  return true;
}

}  // namespace device
