// SDL's keys and text input as the key names that give the PC codes.
#include "platform/window/keymap.h"

#include <cstring>
#include <string_view>

#include "console/codepage.h"
#include "console/keys.h"

namespace {

struct NameOf {
  SDL_Keycode sym;
  std::string_view name;
};

constexpr NameOf namedKeys[] = {
    {SDLK_RETURN, "enter"},  {SDLK_KP_ENTER, "enter"},
    {SDLK_ESCAPE, "esc"},    {SDLK_BACKSPACE, "backspace"},
    {SDLK_TAB, "tab"},       {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},     {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},   {SDLK_HOME, "home"},
    {SDLK_END, "end"},       {SDLK_PAGEUP, "pgup"},
    {SDLK_PAGEDOWN, "pgdn"}, {SDLK_INSERT, "ins"},
    {SDLK_DELETE, "del"},    {SDLK_F1, "f1"},
    {SDLK_F2, "f2"},         {SDLK_F3, "f3"},
    {SDLK_F4, "f4"},         {SDLK_F5, "f5"},
    {SDLK_F6, "f6"},         {SDLK_F7, "f7"},
    {SDLK_F8, "f8"},         {SDLK_F9, "f9"},
    {SDLK_F10, "f10"},
};

}  // namespace

bool IsFullScreenToggle(SDL_Keycode sym, uint16_t modifiers) {
  return sym == SDLK_F11 ||
         ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (modifiers & KMOD_ALT));
}

bool MapKeyDown(SDL_Keycode sym, uint16_t modifiers, Key& key) {
  for (const NameOf& named : namedKeys)
    if (named.sym == sym) return KeyNamed(named.name, key);
  // Ctrl with a letter types no text; the PC gives the letter's control code.
  bool ctrl = (modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT);
  return ctrl && sym >= SDLK_a && sym <= SDLK_z && KeyWithCtrl(char(sym), key);
}

int MapTextInput(const char* utf8, Key* out, int capacity) {
  std::string_view text(utf8, std::strlen(utf8));
  int count = 0;
  for (std::size_t i = 0; i < text.size() && count < capacity;)
    if (KeyTyping(DecodeUtf8(text, i), out[count])) ++count;
  return count;
}
