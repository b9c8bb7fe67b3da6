// The terminal library's key codes and the typed characters as PC keys.
#define NCURSES_WIDECHAR 1
#include "platform/terminal/keys.h"

#include <curses.h>

#include "platform/codepage.h"
#include "platform/keys.h"

// Translates terminal input into PC keys, each a character code and a scan code. Three lookups
// cover the three forms input takes: the library's key codes, the end of an escape sequence with
// its number, and plain characters. Each sets key and returns true, or returns false and leaves
// key as it was. They keep no state between calls, so the caller must have collected a whole
// sequence first.
bool KeyForKeyCode(uint32_t keyCode, Key& key) {
  struct Entry {
    int keyCode;
    Key key;
  };
  static const Entry table[] = {
      {KEY_UP, ExtendedKey(scan::up)},
      {KEY_DOWN, ExtendedKey(scan::down)},
      {KEY_LEFT, ExtendedKey(scan::left)},
      {KEY_RIGHT, ExtendedKey(scan::right)},
      {KEY_HOME, ExtendedKey(scan::home)},
      {KEY_END, ExtendedKey(scan::end)},
      {KEY_PPAGE, ExtendedKey(scan::pageUp)},
      {KEY_NPAGE, ExtendedKey(scan::pageDown)},
      {KEY_IC, ExtendedKey(scan::insert)},
      {KEY_DC, ExtendedKey(scan::del)},
      {KEY_ENTER, enterKey},
      {KEY_BACKSPACE, {8, 14}},
      // Some terminals send the keypad's corner keys for Home and End.
      {KEY_A1, ExtendedKey(scan::home)},
      {KEY_C1, ExtendedKey(scan::end)},
      {KEY_A3, ExtendedKey(scan::pageUp)},
      {KEY_C3, ExtendedKey(scan::pageDown)},
  };
  for (const Entry& entry : table)
    if (uint32_t(entry.keyCode) == keyCode) return key = entry.key, true;
  // Relies on the scan codes of F1 to F10 being consecutive: F3 is f1 + 2. F11 and above find no
  // match and give false.
  for (int n = 1; n <= 10; ++n)
    if (uint32_t(KEY_F(n)) == keyCode) return key = ExtendedKey(uint8_t(scan::f1 + n - 1)), true;
  return false;
}

// A parameter of 0 stands for no number, and 1 is taken alike before a letter. A letter with a
// larger number falls through to the "~" test and is refused.
bool KeyForSequence(uint32_t final, int parameter, Key& key) {
  if (parameter <= 1) {
    switch (final) {
      case 'A':
        return key = ExtendedKey(scan::up), true;
      case 'B':
        return key = ExtendedKey(scan::down), true;
      case 'C':
        return key = ExtendedKey(scan::right), true;
      case 'D':
        return key = ExtendedKey(scan::left), true;
      case 'H':
        return key = ExtendedKey(scan::home), true;
      case 'F':
        return key = ExtendedKey(scan::end), true;
      case 'P':
      case 'Q':
      case 'R':
      case 'S':
        return key = ExtendedKey(uint8_t(scan::f1 + final - 'P')), true;
    }
  }
  if (final != '~') return false;
  switch (parameter) {
    case 1:
    case 7:
      return key = ExtendedKey(scan::home), true;
    case 2:
      return key = ExtendedKey(scan::insert), true;
    case 3:
      return key = ExtendedKey(scan::del), true;
    case 4:
    case 8:
      return key = ExtendedKey(scan::end), true;
    case 5:
      return key = ExtendedKey(scan::pageUp), true;
    case 6:
      return key = ExtendedKey(scan::pageDown), true;
  }
  // F1 to F5 are 11 to 15, F6 to F10 are 17 to 21.
  if (parameter >= 11 && parameter <= 15)
    return key = ExtendedKey(uint8_t(scan::f1 + parameter - 11)), true;
  // The numbering skips 16, hence the second range: 15 gives f1 + 4 (F5), 17 gives f1 + 5 (F6). 16
  // itself is refused.
  if (parameter >= 17 && parameter <= 21)
    return key = ExtendedKey(uint8_t(scan::f1 + 5 + parameter - 17)), true;
  return false;
}

// KeyForKeyCode gives false for the mouse as for any unknown code, so only this tells them apart.
bool IsMouseKeyCode(uint32_t keyCode) { return keyCode == uint32_t(KEY_MOUSE); }

// The switch comes before the code page lookup, so these characters get their own keys. Ctrl-J,
// Ctrl-H and Ctrl-I arrive as 10, 8 and 9 and cannot be told from Enter, Backspace and Tab.
bool KeyForCharacter(uint32_t character, Key& key) {
  switch (character) {
    case 0:
      return false;  // code 0 would read as the start of an extended key
    case 10:
    case 13:
      return key = enterKey, true;
    case 27:
      return key = escKey, true;
    case 32:
      return key = spaceKey, true;
    case 3:
      return key = ctrlCKey, true;
    case 8:
    case 127:
      return key = {8, 14}, true;
    case 9:
      return key = {9, 15}, true;
  }
  int code = Cp865FromUnicode(char32_t(character));
  // Zero is refused along with negative results, for the same reason as character 0 above.
  if (code <= 0) return false;
  return key = {uint8_t(code), 0}, true;
}
