// The key notation of scripts, tests and screenshots.
#include "platform/keys.h"

#include "platform/codepage.h"

namespace {

// The name is written without its angle brackets, as LookUp gets it from ParseKeys.
struct NamedKey {
  std::string_view name;
  Key key;
};

// LookUp compares whole names and their case, so "Esc" is unknown. A "<" in a script opens a name,
// so "lt" is the way to write that character itself.
constexpr NamedKey namedKeys[] = {
    {"enter", enterKey},
    {"esc", escKey},
    {"space", spaceKey},
    {"ctrl-c", ctrlCKey},
    {"lt", {'<', 0}},
    {"up", ExtendedKey(scan::up)},
    {"down", ExtendedKey(scan::down)},
    {"left", ExtendedKey(scan::left)},
    {"right", ExtendedKey(scan::right)},
    {"home", ExtendedKey(scan::home)},
    {"end", ExtendedKey(scan::end)},
    {"pgup", ExtendedKey(scan::pageUp)},
    {"pgdn", ExtendedKey(scan::pageDown)},
    {"ins", ExtendedKey(scan::insert)},
    {"del", ExtendedKey(scan::del)},
    {"f1", ExtendedKey(scan::f1)},
    {"f2", ExtendedKey(scan::f1 + 1)},
    {"f3", ExtendedKey(scan::f1 + 2)},
    {"f4", ExtendedKey(scan::f1 + 3)},
    {"f5", ExtendedKey(scan::f1 + 4)},
    {"f6", ExtendedKey(scan::f1 + 5)},
    {"f7", ExtendedKey(scan::f1 + 6)},
    {"f8", ExtendedKey(scan::f1 + 7)},
    {"f9", ExtendedKey(scan::f1 + 8)},
    {"f10", ExtendedKey(scan::f1 + 9)},
};

// Sets key only when the name is found; the comma expression assigns it and then yields true.
bool LookUp(std::string_view name, Key& key) {
  for (const NamedKey& named : namedKeys)
    if (named.name == name) return key = named.key, true;
  return false;
}

}  // namespace

int ParseKeys(std::string_view script, Key* out, int capacity, std::size_t* errorAt) {
  int count = 0;
  for (std::size_t i = 0; i < script.size();) {
    std::size_t start = i;
    Key key{};
    if (script[i] == '<') {
      std::size_t close = script.find('>', i);
      // A "<" with no ">" after it and an unknown name fail alike, and errorAt gets the position
      // of the "<".
      if (close == std::string_view::npos || !LookUp(script.substr(i + 1, close - i - 1), key)) {
        if (errorAt) *errorAt = start;
        return -1;
      }
      i = close + 1;
    } else {
      // DecodeUtf8 has to move i past the character, as nothing else in this branch does.
      int code = Cp865FromUnicode(DecodeUtf8(script, i));
      // Code 0 is refused with the negative ones, since a zero character code marks an extended
      // key.
      if (code <= 0) {
        if (errorAt) *errorAt = start;
        return -1;
      }
      // A typed character carries scan code 0, so it differs from a named key such as <space>,
      // which carries 57.
      key = {uint8_t(code), 0};
    }
    // Counting goes on past capacity, so a call with a null out and capacity 0 measures the
    // script.
    if (count < capacity) out[count] = key;
    ++count;
  }
  return count;
}
