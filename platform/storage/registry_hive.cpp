/*
 * Turns a tree of registry keys into .reg text and back, and edits that tree in memory. FormatHive
 * writes the header and lets FormatKey walk the tree, with one ValueLine for each value. ParseHive
 * hands the text to a HiveReader, whose Read goes line by line: a key line makes its key and
 * becomes the current section, and the value lines after it are stored there. The reader fills the
 * tree through AddSubkey and SetValue, so names in the text are matched without regard to case, as
 * in lookups.
 */
#include "storage/registry_hive.h"

#include <algorithm>
#include <cstdio>

#include "encoding/utf16.h"
#include "encoding/utf8.h"
#include "platform/win32_registry.h"

namespace registry_hive {

namespace {

constexpr char kHeader[] = "Windows Registry Editor Version 5.00";
constexpr char kRootName[] = "HKEY_CURRENT_USER";
constexpr size_t kLongestLine = 80;  // hex data wraps as the registry editor wraps it

// Maps small letters to capitals by taking 0x20 off: u'a' 0x61 becomes 0x41, full-width 0xFF41
// becomes 0xFF21. U+00F7 is the division sign, not a letter, and would otherwise fold onto the
// multiplication sign U+00D7. U+00FF stays as it is because its capital, U+0178, is not 0x20 below
// it.
char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return static_cast<char16_t>(c - 0x20);
  if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<char16_t>(c - 0x20);
  return c;
}

// Compares folded code units, so neither of two names is less exactly when SameName holds for
// them. A name that is the start of another comes first.
bool NameLess(const std::u16string& a, const std::u16string& b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](char16_t x, char16_t y) { return FoldCase(x) < FoldCase(y); });
}

// The text of a REG_SZ's bytes when writing it as text gives them back exactly.
bool TextOfString(const std::string& bytes, std::u16string& text) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
  text.clear();
  // Stops before the last unit, which must be the terminating NUL and is tested below. For 41 00
  // 00 00 the text is "A"; for 41 00 it is empty and the last unit is not zero, so the answer is
  // false.
  for (size_t i = 0; i + 2 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return bytes[bytes.size() - 2] == 0 && bytes[bytes.size() - 1] == 0 && IsWritableName(text);
}

std::string Quoted(const std::u16string& text) {
  std::string out = "\"";
  // Escaping can go byte by byte because every byte of a multi-byte UTF-8 character is 0x80 or
  // more and so never looks like a backslash or a quote.
  for (char c : utf8::FromUtf16(text)) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Appends the bytes to the prefix already in line, so the prefix counts towards the first line's
// width. With "Blob"=hex: as prefix, 11 characters, 22 bytes bring it to 77; the next would need
// 77 + 4 = 81, over 80, so it wraps. No wrap comes before the first byte, however long the prefix
// is.
std::string HexData(std::string line, const std::string& bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  size_t lineStart = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Room for "xx," and the continuation mark, or wrap first.
    if (i > 0 && line.size() - lineStart + 4 > kLongestLine) {
      line += "\\\n";
      lineStart = line.size();
      line += "  ";
    }
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    line += kDigits[b >> 4];
    line += kDigits[b & 0x0F];
    if (i + 1 < bytes.size()) line += ',';
  }
  return line;
}

// Picks the most readable form that reads back to the same type and bytes. A REG_SZ that
// TextOfString refuses and a REG_DWORD that is not four bytes long fall through to hex(type), here
// hex(1) and hex(4), which loses nothing.
std::string ValueLine(const RegistryValue& value) {
  std::string line = value.name.empty() ? "@=" : Quoted(value.name) + "=";
  std::u16string text;
  if (value.type == REG_SZ && TextOfString(value.bytes, text)) return line + Quoted(text);
  if (value.type == REG_DWORD && value.bytes.size() == 4) {
    DWORD number = 0;
    for (int k = 3; k >= 0; --k) number = (number << 8) | static_cast<unsigned char>(value.bytes[k]);
    char digits[16];
    std::snprintf(digits, sizeof digits, "dword:%08x", static_cast<unsigned>(number));
    return line + digits;
  }
  if (value.type == REG_BINARY) return HexData(line + "hex:", value.bytes);
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
  return HexData(line + prefix, value.bytes);
}

// Values are written before the subkeys because a value line belongs to the nearest key line above
// it; after a subkey's section it would land in the wrong key.
void FormatKey(const RegistryKey& key, const std::string& path, std::string& out) {
  out += "[" + path + "]\n";
  for (const RegistryValue& value : key.values) out += ValueLine(value) + "\n";
  out += "\n";
  for (const auto& subkey : key.subkeys) {
    FormatKey(*subkey, path + "\\" + utf8::FromUtf16(subkey->name), out);
  }
}

// Reads the lines of a .reg text one value at a time.
class HiveReader {
 public:
  HiveReader(const std::string& text, RegistryKey& root, HiveError& error)
      : text_(text), root_(root), error_(error) {}

  bool Read() {
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) position_ = 3;
    std::string line;
    if (!NextLine(line)) {
      lineNumber_ = 1;
      return Fail("an empty file");
    }
    if (line != kHeader) {
      return Fail(std::string("the first line is not \"") + kHeader + "\"");
    }
    while (NextLine(line)) {
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[') {
        if (!ReadSection(line)) return false;
      } else if (!ReadValue(line)) {
        return false;
      }
    }
    return true;
  }

 private:
  // The next line without its line break and trailing blanks; false at the end of the text.
  bool NextLine(std::string& line) {
    if (position_ >= text_.size()) return false;
    size_t end = text_.find('\n', position_);
    if (end == std::string::npos) end = text_.size();
    line.assign(text_, position_, end - position_);
    position_ = end + 1;
    ++lineNumber_;
    // Takes care of \r\n line ends, and makes a continuation backslash the last character, where
    // ReadHexBytes looks for it.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.pop_back();
    }
    return true;
  }

  // Gives the callers their false to return. The line is the one last read, so a fault in wrapped
  // hex data is reported at the continuation line, not where the value began.
  bool Fail(const std::string& reason) {
    error_.line = lineNumber_;
    error_.reason = reason;
    return false;
  }

  // Walks from the root and makes missing keys on the way, so a section does not need its parent's
  // section before it. A key named twice is found again and added to. When a later name is
  // refused, the keys made before it stay in the tree.
  bool ReadSection(const std::string& line) {
    if (line.back() != ']') return Fail("a key line without its closing ']'");
    std::u16string path;
    if (!utf8::ToUtf16(line.substr(1, line.size() - 2), path)) {
      return Fail("a key name that is not UTF-8");
    }
    std::vector<std::u16string> names;
    size_t start = 0;
    for (;;) {
      size_t end = path.find(u'\\', start);
      names.push_back(path.substr(start, end == std::u16string::npos ? end : end - start));
      if (end == std::u16string::npos) break;
      start = end + 1;
    }
    if (!SameName(names[0], u"HKEY_CURRENT_USER")) {
      return Fail(std::string("a key outside ") + kRootName);
    }
    std::shared_ptr<RegistryKey> key;
    RegistryKey* current = &root_;
    for (size_t i = 1; i < names.size(); ++i) {
      if (names[i].empty()) return Fail("an empty key name");
      if (names[i].size() > 255) return Fail("a key name longer than 255 characters");
      if (!IsWritableName(names[i])) return Fail("a key name with a control character");
      key = current->AddSubkey(names[i]);
      current = key.get();
    }
    // A raw pointer is enough: the tree owns its keys through shared pointers, so they stay put
    // when a subkey list grows, and reading removes none.
    section_ = current;
    return true;
  }

  // Reads a quoted text starting at line[at], undoing the \\ and \" escapes.
  bool ReadQuoted(const std::string& line, size_t& at, std::u16string& text) {
    // On entry at is the opening quote; on success it is the position after the closing one.
    // Escapes are undone on the bytes and the result is converted as a whole.
    std::string raw;
    for (++at; at < line.size() && line[at] != '"'; ++at) {
      if (line[at] == '\\') {
        ++at;
        if (at >= line.size() || (line[at] != '\\' && line[at] != '"')) {
          return Fail("a '\\' that is not followed by '\\' or '\"'");
        }
      }
      raw += line[at];
    }
    if (at >= line.size()) return Fail("a text without its closing '\"'");
    ++at;
    if (!utf8::ToUtf16(raw, text)) return Fail("a text that is not UTF-8");
    return true;
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Comma-separated hex bytes from line[at], continued on the next line after a final '\'.
  bool ReadHexBytes(std::string line, size_t at, std::string& bytes) {
    for (;;) {
      while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
      // Also the way out for no data at all, as in a bare hex:, and for a comma after the last
      // byte.
      if (at == line.size()) return true;
      if (line[at] == '\\' && at + 1 == line.size()) {
        if (!NextLine(line)) return Fail("hex data continued past the end of the file");
        at = 0;
        continue;
      }
      if (at + 1 >= line.size() || HexDigit(line[at]) < 0 || HexDigit(line[at + 1]) < 0) {
        return Fail("hex data that is not two-digit bytes separated by commas");
      }
      bytes += static_cast<char>(HexDigit(line[at]) * 16 + HexDigit(line[at + 1]));
      at += 2;
      while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
      if (at < line.size() && line[at] == ',') {
        ++at;
      } else if (at < line.size() && !(line[at] == '\\' && at + 1 == line.size())) {
        return Fail("hex data that is not two-digit bytes separated by commas");
      }
    }
  }

  bool ReadValue(const std::string& line) {
    if (section_ == nullptr) return Fail("a value line outside any key");
    // Filled in apart from the tree and stored only at the end, so a faulty line leaves the key as
    // it was. Each branch below that does not fail sets the type, which has no default.
    RegistryValue value;
    size_t at = 0;
    if (line[0] == '@') {
      at = 1;
    } else if (line[0] == '"') {
      if (!ReadQuoted(line, at, value.name)) return false;
      if (value.name.empty()) return Fail("an empty value name (the unnamed value is @)");
      if (!IsWritableName(value.name)) return Fail("a value name with a control character");
    } else {
      return Fail("a line that is neither a key, a value nor a comment");
    }
    if (at >= line.size() || line[at] != '=') return Fail("a value name without '='");
    ++at;
    std::string data = line.substr(at);
    if (data.compare(0, 1, "\"") == 0) {
      std::u16string text;
      if (!ReadQuoted(line, at, text)) return false;
      if (at != line.size()) return Fail("characters after the closing '\"'");
      value.type = REG_SZ;
      for (char16_t unit : text) {
        value.bytes += static_cast<char>(unit & 0xFF);
        value.bytes += static_cast<char>(unit >> 8);
      }
      value.bytes.append(2, '\0');
    } else if (data.compare(0, 6, "dword:") == 0) {
      if (data.size() != 14) return Fail("a dword that is not eight hex digits");
      DWORD number = 0;
      for (size_t k = 6; k < 14; ++k) {
        int digit = HexDigit(data[k]);
        if (digit < 0) return Fail("a dword that is not eight hex digits");
        number = (number << 4) | static_cast<DWORD>(digit);
      }
      value.type = REG_DWORD;
      for (int k = 0; k < 4; ++k) value.bytes += static_cast<char>((number >> (8 * k)) & 0xFF);
    } else if (data.compare(0, 4, "hex:") == 0) {
      value.type = REG_BINARY;
      if (!ReadHexBytes(line, at + 4, value.bytes)) return false;
    } else if (data.compare(0, 4, "hex(") == 0) {
      size_t close = data.find("):");
      // The digits run from index 4 up to close, so one to eight of them put close between 5 and
      // 12. For hex(b): close is 5 and the type 11.
      if (close == std::string::npos || close == 4 || close > 12) {
        return Fail("a hex(type) without a type of one to eight hex digits");
      }
      DWORD type = 0;
      for (size_t k = 4; k < close; ++k) {
        int digit = HexDigit(data[k]);
        if (digit < 0) return Fail("a hex(type) without a type of one to eight hex digits");
        type = (type << 4) | static_cast<DWORD>(digit);
      }
      value.type = type;
      if (!ReadHexBytes(line, at + close + 2, value.bytes)) return false;
    } else {
      return Fail("value data that is not \"text\", dword:, hex: or hex(type):");
    }
    section_->SetValue(std::move(value));
    return true;
  }

  const std::string& text_;
  RegistryKey& root_;
  HiveError& error_;
  size_t position_ = 0;          // where the next line starts in text_
  int lineNumber_ = 0;           // the line last read, from 1
  RegistryKey* section_ = nullptr;  // the key the value lines belong to
};

}  // namespace

bool SameName(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

bool IsWritableName(const std::u16string& name) {
  // The length is given because the set starts with a NUL, which would otherwise end it at once.
  return name.find_first_of(std::u16string_view(u"\0\n\r", 3)) == std::u16string::npos &&
         utf16::IsWellFormed(name);
}

std::shared_ptr<RegistryKey> RegistryKey::FindSubkey(const std::u16string& subkeyName) const {
  for (const auto& subkey : subkeys) {
    if (SameName(subkey->name, subkeyName)) return subkey;
  }
  return nullptr;
}

std::shared_ptr<RegistryKey> RegistryKey::AddSubkey(const std::u16string& subkeyName) {
  if (auto existing = FindSubkey(subkeyName)) return existing;
  auto subkey = std::make_shared<RegistryKey>();
  subkey->name = subkeyName;
  RestoreSubkey(subkey);
  return subkey;
}

std::shared_ptr<RegistryKey> RegistryKey::RemoveSubkey(const std::u16string& subkeyName) {
  for (auto it = subkeys.begin(); it != subkeys.end(); ++it) {
    if (SameName((*it)->name, subkeyName)) {
      std::shared_ptr<RegistryKey> removed = *it;
      subkeys.erase(it);
      return removed;
    }
  }
  return nullptr;
}

// Inserts at the sorted place without looking for a key of the same name; AddSubkey does that
// first, and other callers must see to it that there is none. The deleted mark is left as it is.
void RegistryKey::RestoreSubkey(std::shared_ptr<RegistryKey> subkey) {
  auto place = std::lower_bound(subkeys.begin(), subkeys.end(), subkey,
                                [](const std::shared_ptr<RegistryKey>& a,
                                   const std::shared_ptr<RegistryKey>& b) {
                                  return NameLess(a->name, b->name);
                                });
  subkeys.insert(place, std::move(subkey));
}

// The pointer leads into values and is good only until a value is added or erased.
RegistryValue* RegistryKey::FindValue(const std::u16string& valueName) {
  for (RegistryValue& value : values) {
    if (SameName(value.name, valueName)) return &value;
  }
  return nullptr;
}

void RegistryKey::SetValue(RegistryValue value) {
  if (RegistryValue* existing = FindValue(value.name)) {
    existing->type = value.type;  // the name keeps the letter case it was first set with
    existing->bytes = std::move(value.bytes);
  } else {
    values.push_back(std::move(value));
  }
}

void RegistryKey::EraseValue(const std::u16string& valueName) {
  values.erase(std::remove_if(values.begin(), values.end(),
                              [&](const RegistryValue& value) {
                                return SameName(value.name, valueName);
                              }),
               values.end());
}

void RegistryKey::MarkDeleted() {
  deleted = true;
  for (const auto& subkey : subkeys) subkey->MarkDeleted();
}

std::string FormatHive(const RegistryKey& root) {
  std::string out = std::string(kHeader) + "\n\n";
  FormatKey(root, kRootName, out);
  return out;
}

bool ParseHive(const std::string& text, RegistryKey& root, HiveError& error) {
  return HiveReader(text, root, error).Read();
}

}  // namespace registry_hive
