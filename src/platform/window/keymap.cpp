// SDL's keys and text input as PC key codes.
#include "platform/window/keymap.h"

#include <cstring>
#include <string_view>

#include "platform/codepage.h"
#include "platform/keys.h"

namespace {

// PC scan codes of the letters, for Ctrl with a letter.
constexpr uint8_t letterScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct ExtendedKeyOf {
  SDL_Keycode sym;
  uint8_t scan;
};

constexpr ExtendedKeyOf extendedKeys[] = {
    {SDLK_UP, scan::up},         {SDLK_DOWN, scan::down},
    {SDLK_LEFT, scan::left},     {SDLK_RIGHT, scan::right},
    {SDLK_HOME, scan::home},     {SDLK_END, scan::end},
    {SDLK_PAGEUP, scan::pageUp}, {SDLK_PAGEDOWN, scan::pageDown},
    {SDLK_INSERT, scan::insert}, {SDLK_DELETE, scan::del},
    {SDLK_F1, scan::f1},         {SDLK_F2, scan::f1 + 1},
    {SDLK_F3, scan::f1 + 2},     {SDLK_F4, scan::f1 + 3},
    {SDLK_F5, scan::f1 + 4},     {SDLK_F6, scan::f1 + 5},
    {SDLK_F7, scan::f1 + 6},     {SDLK_F8, scan::f1 + 7},
    {SDLK_F9, scan::f1 + 8},     {SDLK_F10, scan::f1 + 9},
};

}  // namespace

bool IsFullScreenToggle(SDL_Keycode sym, uint16_t modifiers) {
  return sym == SDLK_F11 ||
         ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (modifiers & KMOD_ALT));
}

bool MapKeyDown(SDL_Keycode sym, uint16_t modifiers, Key& key) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = enterKey;
      return true;
    case SDLK_ESCAPE:
      key = escKey;
      return true;
    case SDLK_BACKSPACE:
      key = {8, 14};
      return true;
    case SDLK_TAB:
      key = {9, 15};
      return true;
  }
  for (const ExtendedKeyOf& extended : extendedKeys)
    if (extended.sym == sym) return key = ExtendedKey(extended.scan), true;
  // Ctrl with a letter types no text; the PC gives the letter's control code.
  if ((modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z) {
    int letter = int(sym - SDLK_a);
    key = {uint8_t(letter + 1), letterScans[letter]};
    return true;
  }
  return false;
}

int MapTextInput(const char* utf8, Key* out, int capacity) {
  std::string_view text(utf8, std::strlen(utf8));
  int count = 0;
  for (std::size_t i = 0; i < text.size() && count < capacity;) {
    char32_t c = DecodeUtf8(text, i);
    int code = c < 0x20 || c == 0x7F ? -1 : Cp865FromUnicode(c);
    if (code > 0) out[count++] = {uint8_t(code), uint8_t(code == ' ' ? spaceKey.scan : 0)};
  }
  return count;
}
