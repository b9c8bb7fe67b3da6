// The terminal library's key codes, the sequences it missed and the typed characters as key names.
#define NCURSES_WIDECHAR 1
#include "platform/terminal/input.h"

#include <curses.h>

#include <string_view>

#include "console/characters.h"
#include "console/keys.h"

namespace {

constexpr std::string_view functionKeys[10] = {"f1", "f2", "f3", "f4", "f5",
                                               "f6", "f7", "f8", "f9", "f10"};

}  // namespace

bool KeyForKeyCode(uint32_t keyCode, Key& key) {
  struct Entry {
    int keyCode;
    std::string_view name;
  };
  static const Entry table[] = {
      {KEY_UP, "up"},
      {KEY_DOWN, "down"},
      {KEY_LEFT, "left"},
      {KEY_RIGHT, "right"},
      {KEY_HOME, "home"},
      {KEY_END, "end"},
      {KEY_PPAGE, "pgup"},
      {KEY_NPAGE, "pgdn"},
      {KEY_IC, "ins"},
      {KEY_DC, "del"},
      {KEY_ENTER, "enter"},
      {KEY_BACKSPACE, "backspace"},
      // Some terminals send the keypad's corner keys for Home and End.
      {KEY_A1, "home"},
      {KEY_C1, "end"},
      {KEY_A3, "pgup"},
      {KEY_C3, "pgdn"},
  };
  for (const Entry& entry : table)
    if (uint32_t(entry.keyCode) == keyCode) return KeyNamed(entry.name, key);
  for (int n = 1; n <= 10; ++n)
    if (uint32_t(KEY_F(n)) == keyCode) return KeyNamed(functionKeys[n - 1], key);
  return false;
}

bool KeyForSequence(uint32_t final, int parameter, Key& key) {
  if (parameter <= 1) {
    switch (final) {
      case 'A':
        return KeyNamed("up", key);
      case 'B':
        return KeyNamed("down", key);
      case 'C':
        return KeyNamed("right", key);
      case 'D':
        return KeyNamed("left", key);
      case 'H':
        return KeyNamed("home", key);
      case 'F':
        return KeyNamed("end", key);
      case 'P':
      case 'Q':
      case 'R':
      case 'S':
        return KeyNamed(functionKeys[final - 'P'], key);
    }
  }
  if (final != '~') return false;
  switch (parameter) {
    case 1:
    case 7:
      return KeyNamed("home", key);
    case 2:
      return KeyNamed("ins", key);
    case 3:
      return KeyNamed("del", key);
    case 4:
    case 8:
      return KeyNamed("end", key);
    case 5:
      return KeyNamed("pgup", key);
    case 6:
      return KeyNamed("pgdn", key);
  }
  // F1 to F5 are 11 to 15, F6 to F10 are 17 to 21.
  if (parameter >= 11 && parameter <= 15) return KeyNamed(functionKeys[parameter - 11], key);
  if (parameter >= 17 && parameter <= 21) return KeyNamed(functionKeys[parameter - 12], key);
  return false;
}

bool IsMouseKeyCode(uint32_t keyCode) { return keyCode == uint32_t(KEY_MOUSE); }

// The bytes a raw terminal sends for keys without a character of their own.
bool KeyForCharacter(uint32_t character, Key& key) {
  switch (character) {
    case 0:
      return false;  // code 0 would read as the start of an extended key
    case cp::lineFeed:
    case cp::enter:
      return KeyNamed("enter", key);
    case cp::escape:
      return KeyNamed("esc", key);
    case cp::backspace:
    case cp::del:
      return KeyNamed("backspace", key);
    case cp::horizontalTab:
      return KeyNamed("tab", key);
  }
  if (character >= 1 && character <= 26) return KeyWithCtrl(char('a' + character - 1), key);
  if (character < cp::space) {
    key = {uint8_t(character), 0};  // the control codes without a letter
    return true;
  }
  return KeyTyping(char32_t(character), key);
}
