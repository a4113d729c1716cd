/*
 * Turns key names into virtual keys and back. Both directions look first in one table of named
 * keys, then handle F1 to F12 by arithmetic, and leave letters, digits and symbols to the device's
 * keyboard layout, asked without Shift. A chord is cut at each '+' and its parts go one by one
 * through the single-key parser; writing it back joins the same names with '+'.
 */
#include "tools/hanaboe-device/key_names.h"

#include <string>

#include "device/keyboard_layout.h"
#include "platform/win32_input.h"

namespace frontend {
namespace {

struct NamedKey {
  const char* name;  // as written back; compared without regard to case
  BYTE key;
};

// The first name of each key is the one written back.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", VK_RETURN},    {"Return", VK_RETURN}, {"Backspace", VK_BACK}, {"Escape", VK_ESCAPE},
    {"Esc", VK_ESCAPE},      {"Tab", VK_TAB},       {"Space", VK_SPACE},    {"Delete", VK_DELETE},
    {"Del", VK_DELETE},      {"Insert", VK_INSERT}, {"Home", VK_HOME},      {"End", VK_END},
    {"PageUp", VK_PRIOR},    {"PageDown", VK_NEXT}, {"Up", VK_UP},          {"Down", VK_DOWN},
    {"Left", VK_LEFT},       {"Right", VK_RIGHT},   {"Alt", VK_MENU},       {"Ctrl", VK_CONTROL},
    {"Control", VK_CONTROL}, {"Shift", VK_SHIFT},
};

// Changes ASCII letters only, whatever the locale; other bytes pass through as they are.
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
    if (lower == Lower(named.name)) {
      key = named.key;
      return true;
    }
  }
  // "f12" makes number 1, then 12, and so VK_F1 + 11. "f" alone is too short for this branch and
  // is read below as the letter; "f05" fails for its leading zero and "f13" for its range.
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
  // A character found only with Shift, such as "!" on a US layout, is refused: a chord has to name
  // Shift itself.
  return device::KeyForCharacter(static_cast<WCHAR>(lower[0]), &key, &shift) && !shift;
}

std::string KeyName(BYTE key) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return named.name;
  }
  if (key >= VK_F1 && key <= VK_F1 + 11) return "F" + std::to_string(key - VK_F1 + 1);
  const WCHAR typed = device::CharacterForKey(key, device::KeyModifiers{false, false, false, false});
  // Without Shift a letter comes back in lower case. It is written as "J", which ParseKeyName
  // still accepts because it lowers its input.
  if (typed >= u'a' && typed <= u'z') return std::string(1, static_cast<char>(typed - u'a' + 'A'));
  if (typed > u' ' && typed <= u'~') return std::string(1, static_cast<char>(typed));
  return "";
}

std::string ChordName(const KeyChord& chord) {
  std::string name;
  for (BYTE modifier : chord.modifiers) name += KeyName(modifier) + "+";
  return name + KeyName(chord.key);
}

bool ParseKeyChord(std::string_view text, KeyChord& chord) {
  chord = KeyChord();
  size_t start = 0;
  for (;;) {
    const size_t plus = text.find('+', start);
    const std::string_view part =
        text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
    BYTE key = 0;
    // An empty part, as in "Ctrl+" or "+V", is no key name and ends here.
    if (!ParseKeyName(part, key)) return false;
    if (plus == std::string_view::npos) {
      chord.key = key;
      return true;
    }
    // Only the parts before the last '+' must be modifiers. The last part may be one too:
    // "Ctrl+Shift" holds Ctrl and presses Shift.
    if (!IsModifier(key)) return false;
    for (BYTE held : chord.modifiers) {
      if (held == key) return false;  // "Ctrl+Ctrl+V"
    }
    chord.modifiers.push_back(key);
    start = plus + 1;
  }
}

}  // namespace frontend
