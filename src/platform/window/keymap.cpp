// SDL's keys and text input as the key names that give the PC codes.
#include "platform/window/keymap.h"

#include <cstring>
#include <string_view>

#include "console/codepage.h"
#include "console/keys.h"

namespace {

// Splits SDL input into two paths that together yield the system's keys. MapKeyDown handles keys
// that type no text, and MapTextInput handles typed characters, so one press is not entered twice.
// IsFullScreenToggle has to be asked first, since MapKeyDown would take Alt+Enter as a plain
// Enter.
struct NameOf {
  SDL_Keycode sym;
  std::string_view name;
};

constexpr NameOf namedKeys[] = {
    {SDLK_RETURN, "enter"},        {SDLK_KP_ENTER, "enter"}, {SDLK_ESCAPE, "esc"},
    {SDLK_BACKSPACE, "backspace"}, {SDLK_TAB, "tab"},        {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},           {SDLK_LEFT, "left"},      {SDLK_RIGHT, "right"},
    {SDLK_HOME, "home"},           {SDLK_END, "end"},        {SDLK_PAGEUP, "pgup"},
    {SDLK_PAGEDOWN, "pgdn"},       {SDLK_INSERT, "ins"},     {SDLK_DELETE, "del"},
};

}  // namespace

bool IsFullScreenToggle(SDL_Keycode sym, uint16_t modifiers) {
  return sym == SDLK_F11 ||
         ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (modifiers & KMOD_ALT));
}

bool MapKeyDown(SDL_Keycode sym, uint16_t modifiers, Key& key) {
  for (const NameOf& named : namedKeys)
    if (named.sym == sym) return KeyNamed(named.name, key);
  // SDL numbers F1 to F10 consecutively, so F3 gives 2 + 1 = 3.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return key = FunctionKey(int(sym - SDLK_F1) + 1), true;
  // Ctrl with a letter types no text; the PC gives the letter's control code.
  bool ctrl = (modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT);
  return ctrl && sym >= SDLK_a && sym <= SDLK_z && KeyWithCtrl(char(sym), key);
}

int MapTextInput(const char* utf8, Key* out, int capacity) {
  std::string_view text(utf8, std::strlen(utf8));
  int count = 0;
  // DecodeUtf8 moves i past each character. One that KeyTyping refuses leaves count alone, so the
  // next character reuses its slot.
  for (std::size_t i = 0; i < text.size() && count < capacity;)
    if (KeyTyping(DecodeUtf8(text, i), out[count])) ++count;
  return count;
}
