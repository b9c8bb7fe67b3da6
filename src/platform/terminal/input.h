// Turns what the terminal library reads (characters and its key codes) into PC keys.
#pragma once

#include <cstdint>

#include "console/characters.h"
#include "console/device.h"

// One event of the library's wide-character reader.
struct InputEvent {
  enum Kind : uint8_t { none, character, keyCode } kind;
  uint32_t value;  // a Unicode character or a library key code
};

// The delay after ESC that tells a lone ESC from the start of a sequence, in milliseconds.
inline constexpr int escapeDelayMs = 25;

// The PC key for a library key code; false for codes without one (mouse, resize, unknown).
bool KeyForKeyCode(uint32_t keyCode, Key& key);
// The PC key for the plain cursor and editing key sequences (CSI or SS3 with at most one
// number), which the library knows only in the form its terminal description gives.
bool KeyForSequence(uint32_t final, int parameter, Key& key);
// Whether the library's key code starts a mouse report (the rest of it follows as characters).
bool IsMouseKeyCode(uint32_t keyCode);
// The PC key for a character; false for characters outside code page 865.
bool KeyForCharacter(uint32_t character, Key& key);

// Decodes the event and whatever belongs to it into keys given to emit. next(waitMs) reads
// the following event, waiting up to waitMs (0: only what has already arrived). An ESC that
// nothing follows at once is the ESC key; an ESC with bytes right behind it starts a sequence
// that the library did not know: a plain cursor or editing key is still read as one, any
// other sequence is dropped whole, never turned into keys.
template <class Next, class Emit>
void DecodeInput(InputEvent event, Next&& next, Emit&& emit) {
  constexpr uint32_t esc = cp::escape;
  auto isChar = [](const InputEvent& e, uint32_t c) {
    return e.kind == InputEvent::character && e.value == c;
  };
  for (;;) {
    Key key;
    if (event.kind == InputEvent::keyCode) {
      if (IsMouseKeyCode(event.value)) {
        // The report's remainder: "b;x;yM" after the extended start, three bytes after the old.
        InputEvent part = next(escapeDelayMs);
        if (part.kind != InputEvent::character) return;
        if ((part.value >= '0' && part.value <= '9') || part.value == ';') {
          for (int n = 0; n < 32 && part.kind == InputEvent::character; ++n) {
            if (part.value == 'M' || part.value == 'm') return;
            part = next(escapeDelayMs);
          }
        } else {
          next(escapeDelayMs), next(escapeDelayMs);
        }
        return;
      }
      if (KeyForKeyCode(event.value, key)) emit(key);
      return;
    }
    if (event.kind != InputEvent::character) return;
    if (event.value != esc) {
      if (KeyForCharacter(event.value, key)) emit(key);
      return;
    }
    InputEvent after = next(0);
    if (after.kind == InputEvent::none) {
      KeyForCharacter(esc, key);
      emit(key);
      return;
    }
    if (isChar(after, esc)) {  // a lone ESC, then something new
      KeyForCharacter(esc, key);
      emit(key);
      event = after;
      continue;
    }
    if (after.kind != InputEvent::character) return;  // ESC and a key: Alt with a key
    // Control sequences: CSI ends in a byte 0x40 to 0x7E, SS3 after one character, strings
    // (OSC, DCS, APC, PM) with BEL or ESC \. An X10 mouse report is CSI M and three bytes.
    constexpr int longest = 64;
    uint32_t introducer = after.value;
    if (introducer == '[') {
      InputEvent part{InputEvent::none, 0};
      int parameter = 0, parameters = 0;
      for (int n = 0; n < longest; ++n) {
        part = next(escapeDelayMs);
        if (part.kind != InputEvent::character) return;
        uint32_t c = part.value;
        if (c >= 0x40 && c <= 0x7E) {
          if (c == 'M' && n == 0)
            for (int k = 0; k < 3; ++k) next(escapeDelayMs);
          else if (parameters <= 1 && KeyForSequence(c, parameter, key))
            emit(key);
          return;
        }
        if (c < 0x20 || c > 0x3F) break;  // a broken sequence ends before this character
        if (c >= '0' && c <= '9') {
          if (parameters == 0) parameters = 1;
          if (parameters == 1 && parameter < 1000) parameter = parameter * 10 + int(c - '0');
        } else {
          parameters += 2;  // separators, intermediates and private marks: not a plain key
        }
      }
      if (part.kind != InputEvent::character || (part.value >= 0x20 && part.value <= 0x3F))
        return;      // too long: dropped
      event = part;  // decoded afresh
      continue;
    }
    if (introducer == 'O') {
      InputEvent final = next(escapeDelayMs);
      if (final.kind == InputEvent::character && KeyForSequence(final.value, 0, key)) emit(key);
      return;
    }
    if (introducer == ']' || introducer == 'P' || introducer == '_' || introducer == '^') {
      for (int n = 0; n < 4 * longest; ++n) {
        InputEvent part = next(escapeDelayMs);
        if (part.kind != InputEvent::character || part.value == cp::alert) return;
        if (part.value == esc) {
          next(escapeDelayMs);
          return;
        }
      }
      return;
    }
    return;  // ESC and a character: Alt with a letter, dropped
  }
}
