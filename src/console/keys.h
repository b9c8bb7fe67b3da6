// The PC keys by name, for every device, and the key notation of scripts ("x<space><down><esc>")
// read and written.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/characters.h"
#include "console/device.h"

namespace scan {
inline constexpr uint8_t escape = 1, backspace = 14, tab = 15, enter = 28, space = 57;
inline constexpr uint8_t f1 = 59;  // F2 to F10 follow as 60 to 68
inline constexpr uint8_t home = 71, up = 72, pageUp = 73, left = 75, right = 77, end = 79;
inline constexpr uint8_t down = 80, pageDown = 81, insert = 82, del = 83;
}  // namespace scan

inline constexpr Key ExtendedKey(uint8_t scanCode) { return {0, scanCode}; }
// F1 to F10 by their number.
inline constexpr Key FunctionKey(int n) { return ExtendedKey(uint8_t(scan::f1 + n - 1)); }
inline constexpr Key enterKey{cp::enter, scan::enter}, escKey{cp::escape, scan::escape};
inline constexpr Key spaceKey{cp::space, scan::space}, ctrlCKey{cp::ctrlC, 46};

// The key that a name of the key notation stands for: enter, esc, space, backspace, tab, up,
// down, left, right, home, end, pgup, pgdn, ins, del, f1 to f10, ctrl-a to ctrl-z, and lt for
// "<". Names are matched in any case. Each device turns its own key events into these names,
// so that every device gives the same codes for the same keys.
bool KeyNamed(std::string_view name, Key& key);
// Ctrl with a letter, a to z in either case: the key that ctrl-<letter> names.
bool KeyWithCtrl(char letter, Key& key);

// The key that types a character: its code page 865 code (space with the space bar's scan
// code); false for control characters and characters outside the code page.
bool KeyTyping(char32_t character, Key& key);

// Reads a key script: a plain character stands for itself (UTF-8; Danish letters become their
// code page 865 codes), a name in angle brackets for a key without a character. Writes at most
// capacity keys to out and returns how many the script holds, or -1 (with the offending
// position in errorAt) for a bad script.
int ParseKeys(std::string_view script, Key* out, int capacity, std::size_t* errorAt = nullptr);

// The longest notation of one key ("<backspace>").
inline constexpr int keyNotationLimit = 11;
// A key in the key notation, so that ParseKeys reads it back as exactly this key: a character
// with no scan code as itself (UTF-8), "<" as "<lt>", every other key by its name in angle
// brackets ("<space>", "<up>", "<ctrl-c>"). Returns the length written (no terminator), or 0
// for a key no device gives and the notation cannot write: an extended key whose scan code has
// no name, a control code without its key's scan code, code 255.
int FormatKey(Key key, char out[keyNotationLimit]);

// The names KeyNamed knows, for messages: "enter esc space ...".
extern const std::string_view keyNameList;

// How a message shows the excerpt of a script: the script's own bytes of those characters in,
// something that shows them safely out (at most capacity bytes, terminated).
using ShowExcerpt = const char* (*)(std::string_view excerpt);

// What is wrong with a bad key script, for a message in any words: the fault, the character it
// is at (counted from 1), and the offending bytes: the name with its brackets ("<spcae>"), the
// "<" that is never closed, or the character.
enum class KeyScriptFault { none, unknownName, unclosedName, outsideCodePage, notUtf8 };
struct KeyScriptError {
  KeyScriptFault fault;
  std::size_t position;
  std::string_view piece;
};
// For a good script: fault none, position 0, an empty piece.
KeyScriptError FindKeyScriptError(std::string_view script);

// Says why a key script is bad, for a message: what is wrong at which character (counted from
// 1), with how to write a "<" itself for a "<" left open, an excerpt of at most 20
// characters from a little before it, and on a second line the valid key names. The excerpt
// is shown by show, or without it in UTF-8 with a broken sequence as U+FFFD and a control
// character as "?", so that it cannot move a terminal's cursor. Writes it into out (cut to
// capacity, always terminated) and returns true; for a good script writes "" and returns
// false.
bool DescribeBadKeys(std::string_view script, char* out, std::size_t capacity,
                     ShowExcerpt show = nullptr);
