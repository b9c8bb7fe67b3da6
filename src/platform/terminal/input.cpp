// The terminal library's key codes, the sequences it missed and the typed characters as key names.
#define NCURSES_WIDECHAR 1
#include "platform/terminal/input.h"

#include <curses.h>

#include <string_view>

#include "console/characters.h"
#include "console/keys.h"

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
    if (uint32_t(KEY_F(n)) == keyCode) return key = FunctionKey(n), true;
  return false;
}

bool KeyForSequence(uint32_t final, int parameter, Key& key) {
  // CSI or SS3 and a letter: the cursor keys, Home and End, and F1 to F4.
  struct Final {
    char final;
    std::string_view name;
  };
  static constexpr Final finals[] = {{'A', "up"},   {'B', "down"}, {'C', "right"},
                                     {'D', "left"}, {'H', "home"}, {'F', "end"}};
  if (parameter <= 1) {
    for (const Final& f : finals)
      if (uint32_t(f.final) == final) return KeyNamed(f.name, key);
    if (final >= 'P' && final <= 'S') return key = FunctionKey(int(final - 'P') + 1), true;
  }
  if (final != '~') return false;
  // CSI, a number and "~": the editing keys 1 to 8, F1 to F5 as 11 to 15, F6 to F10 as 17 to 21.
  static constexpr std::string_view editingKeys[9] = {"",     "home", "ins",  "del", "end",
                                                      "pgup", "pgdn", "home", "end"};
  if (parameter >= 1 && parameter <= 8) return KeyNamed(editingKeys[parameter], key);
  if (parameter >= 11 && parameter <= 15) return key = FunctionKey(parameter - 10), true;
  if (parameter >= 17 && parameter <= 21) return key = FunctionKey(parameter - 11), true;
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
