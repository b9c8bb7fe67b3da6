// Feeding the terminal's key decoder made-up library events and reading back the PC keys.
#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "platform/terminal/input.h"

// Events as the library hands them out: characters of a UTF-8 text, key codes, and gaps,
// where nothing more has arrived even after the decoder's wait.
struct Events {
  std::deque<InputEvent> events;
  Events& Text(std::u32string_view text) {
    for (char32_t c : text) events.push_back({InputEvent::character, uint32_t(c)});
    return *this;
  }
  Events& Code(int keyCode) {
    events.push_back({InputEvent::keyCode, uint32_t(keyCode)});
    return *this;
  }
  Events& Gap() {
    events.push_back({InputEvent::none, 0});
    return *this;
  }
};

// The keys decoded from the events, read as the terminal device reads them: after a gap the
// next event is awaited afresh.
inline std::vector<Key> Decode(Events input) {
  std::vector<Key> keys;
  auto next = [&](int) {
    if (input.events.empty()) return InputEvent{InputEvent::none, 0};
    InputEvent event = input.events.front();
    input.events.pop_front();
    return event;
  };
  while (!input.events.empty()) {
    InputEvent event = next(0);
    if (event.kind != InputEvent::none)
      DecodeInput(event, next, [&](Key key) { keys.push_back(key); });
  }
  return keys;
}

// The keys of a script in the key notation; a bad script fails the test.
inline std::vector<Key> Script(std::string_view script) {
  int count = ParseKeys(script, nullptr, 0);
  if (count < 0) {
    ADD_FAILURE() << "bad key script: " << script;
    return {};
  }
  std::vector<Key> keys(static_cast<std::size_t>(count));
  ParseKeys(script, keys.data(), count);
  return keys;
}

// Keys as code/scan pairs, for comparing and for the failure message.
inline std::string Show(const std::vector<Key>& keys) {
  std::string text;
  for (Key key : keys) text += std::to_string(key.code) + "/" + std::to_string(key.scan) + " ";
  return text;
}

struct DecodeCase {
  const char* name;
  Events input;
  const char* expected;  // in the key notation
};
