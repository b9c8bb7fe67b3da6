// SDL's keys and text input as the PC key codes the system reads.
#pragma once

#include <SDL_keycode.h>

#include "console/device.h"

// A pressed key without a character of its own: Enter, ESC, Backspace, Tab, Ctrl with a letter
// (Ctrl-C is 3), the arrows, F1 to F10, Home, End, Page Up and Down, Insert and Delete. Keys
// that type a character come as text instead; false for those and for keys the system lacks.
bool MapKeyDown(SDL_Keycode sym, uint16_t modifiers, Key& key);

// Whether the key toggles full screen (F11, Alt+Enter) instead of reaching the system.
bool IsFullScreenToggle(SDL_Keycode sym, uint16_t modifiers);

// The characters of one text input event (UTF-8) that code page 865 has, as keys; at most
// capacity of them. Returns how many were written.
int MapTextInput(const char* utf8, Key* out, int capacity);
