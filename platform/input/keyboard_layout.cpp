#include "device/keyboard_layout.h"

#include "platform/win32_input.h"
#include "platform/win32_message.h"

namespace device {
namespace {

// The keys that type a character, plain and with Shift.
struct KeyCharacters {
  BYTE key;
  char plain;
  char shifted;
};
constexpr KeyCharacters kKeys[] = {
    {'0', '0', ')'},           {'1', '1', '!'},          {'2', '2', '@'},
    {'3', '3', '#'},           {'4', '4', '$'},          {'5', '5', '%'},
    {'6', '6', '^'},           {'7', '7', '&'},          {'8', '8', '*'},
    {'9', '9', '('},           {VK_SPACE, ' ', ' '},     {VK_OEM_1, ';', ':'},
    {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},     {VK_OEM_3, '`', '~'},
    {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},
    {VK_OEM_7, '\'', '"'},     {VK_RETURN, '\r', '\r'},  {VK_BACK, '\b', '\b'},
    {VK_TAB, '\t', '\t'},      {VK_ESCAPE, 27, 27},      {VK_MULTIPLY, '*', '*'},
    {VK_ADD, '+', '+'},        {VK_SUBTRACT, '-', '-'},  {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},
};

// What Ctrl gives with keys other than letters.
struct ControlCharacter {
  BYTE key;
  bool shift;
  WCHAR character;
};
constexpr ControlCharacter kControlKeys[] = {
    {VK_OEM_4, false, 27},  {VK_OEM_5, false, 28},   {VK_OEM_6, false, 29},
    {'6', true, 30},        {VK_OEM_MINUS, true, 31}, {VK_RETURN, false, '\n'},
    {VK_RETURN, true, '\n'}, {VK_BACK, false, 127},   {VK_BACK, true, 127},
    {VK_SPACE, false, ' '}, {VK_SPACE, true, ' '},   {VK_ESCAPE, false, 27},
    {VK_ESCAPE, true, 27},
};

}  // namespace

WCHAR CharacterForKey(BYTE key, KeyModifiers modifiers) {
  if (modifiers.ctrl && modifiers.alt) return 0;
  bool letter = key >= 'A' && key <= 'Z';
  if (modifiers.ctrl) {
    if (letter) return static_cast<WCHAR>(key - 'A' + 1);
    for (const ControlCharacter& control : kControlKeys) {
      if (control.key == key && control.shift == modifiers.shift) return control.character;
    }
    return 0;
  }
  if (letter) {
    bool upper = modifiers.shift != modifiers.capsLock;
    return static_cast<WCHAR>(upper ? key : key - 'A' + 'a');
  }
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<WCHAR>('0' + key - VK_NUMPAD0);
  for (const KeyCharacters& keyCharacters : kKeys) {
    if (keyCharacters.key == key) {
      return static_cast<WCHAR>(modifiers.shift ? keyCharacters.shifted : keyCharacters.plain);
    }
  }
  return 0;
}

bool KeyForCharacter(WCHAR character, BYTE* key, bool* shift) {
  if (character >= 'a' && character <= 'z') {
    *key = static_cast<BYTE>(character - 'a' + 'A');
    *shift = false;
    return true;
  }
  if (character >= 'A' && character <= 'Z') {
    *key = static_cast<BYTE>(character);
    *shift = true;
    return true;
  }
  if (character == '\n') character = '\r';
  // The main keys come first in the table, so '*' is Shift+8 rather than the keypad's.
  for (const KeyCharacters& keyCharacters : kKeys) {
    if (keyCharacters.plain == character) {
      *key = keyCharacters.key;
      *shift = false;
      return true;
    }
    if (keyCharacters.shifted == character) {
      *key = keyCharacters.key;
      *shift = true;
      return true;
    }
  }
  return false;
}

}  // namespace device

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      device::KeyModifiers modifiers{(GetKeyState(VK_SHIFT) & 0x8000) != 0,
                                     (GetKeyState(VK_CONTROL) & 0x8000) != 0,
                                     (GetKeyState(VK_MENU) & 0x8000) != 0,
                                     (GetKeyState(VK_CAPITAL) & 0x0001) != 0};
      WCHAR character = device::CharacterForKey(static_cast<BYTE>(msg->wParam), modifiers);
      if (character != 0) {
        UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        PostMessageW(msg->hwnd, charMessage, character, msg->lParam);
      }
      return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return TRUE;
    default:
      return FALSE;
  }
}
