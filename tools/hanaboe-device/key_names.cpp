#include "tools/hanaboe-device/key_names.h"

#include <string>

#include "device/keyboard_layout.h"
#include "platform/win32_input.h"

namespace frontend {
namespace {

struct NamedKey {
  const char* name;  // lower case
  BYTE key;
};

constexpr NamedKey kNamedKeys[] = {
    {"enter", VK_RETURN},    {"return", VK_RETURN}, {"backspace", VK_BACK}, {"escape", VK_ESCAPE},
    {"esc", VK_ESCAPE},      {"tab", VK_TAB},       {"space", VK_SPACE},    {"delete", VK_DELETE},
    {"del", VK_DELETE},      {"insert", VK_INSERT}, {"home", VK_HOME},      {"end", VK_END},
    {"pageup", VK_PRIOR},    {"pagedown", VK_NEXT}, {"up", VK_UP},          {"down", VK_DOWN},
    {"left", VK_LEFT},       {"right", VK_RIGHT},   {"alt", VK_MENU},       {"ctrl", VK_CONTROL},
    {"control", VK_CONTROL}, {"shift", VK_SHIFT},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool IsModifier(BYTE key) { return key == VK_MENU || key == VK_CONTROL || key == VK_SHIFT; }

}  // namespace

bool ParseKeyName(std::string_view name, BYTE& key) {
  const std::string lower = Lower(name);
  for (const NamedKey& named : kNamedKeys) {
    if (lower == named.name) {
      key = named.key;
      return true;
    }
  }
  if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
    int number = 0;
    for (size_t i = 1; i < lower.size(); ++i) {
      if (lower[i] < '0' || lower[i] > '9') return false;
      number = number * 10 + (lower[i] - '0');
    }
    if (lower[1] == '0' || number < 1 || number > 12) return false;
    key = static_cast<BYTE>(VK_F1 + number - 1);
    return true;
  }
  // A single character: the key that types it without Shift (a letter in either case).
  if (lower.size() != 1 || lower[0] <= ' ' || lower[0] > '~') return false;
  bool shift = false;
  return device::KeyForCharacter(static_cast<WCHAR>(lower[0]), &key, &shift) && !shift;
}

bool ParseKeyChord(std::string_view text, KeyChord& chord) {
  chord = KeyChord();
  size_t start = 0;
  for (;;) {
    const size_t plus = text.find('+', start);
    const std::string_view part =
        text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
    BYTE key = 0;
    if (!ParseKeyName(part, key)) return false;
    if (plus == std::string_view::npos) {
      chord.key = key;
      return true;
    }
    if (!IsModifier(key)) return false;
    for (BYTE held : chord.modifiers) {
      if (held == key) return false;  // "Ctrl+Ctrl+V"
    }
    chord.modifiers.push_back(key);
    start = plus + 1;
  }
}

}  // namespace frontend
