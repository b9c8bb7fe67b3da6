// The PC keys by name, and the key notation of scripts, tests and screenshots.
#include "console/keys.h"

#include <cstdio>
#include <cstring>

#include "console/characters.h"
#include "console/codepage.h"

namespace {

// Turns key names, typed characters and whole scripts into key codes and back, and explains a
// script that does not parse. The name table serves both directions: KeyNamed searches it by name,
// FormatKey by code and scan code. ParseKeys walks a script and hands each bracketed name to
// KeyNamed. FindKeyScriptError runs ParseKeys again to learn the byte offset where it stopped,
// works out the fault from the text there, and gives DescribeBadKeys a position counted in
// characters.
struct NamedKey {
  std::string_view name;
  Key key;
};

// A name added here is read by ParseKeys and written by FormatKey at once, but keyNameList is
// separate text and has to be changed with it. The entry lt is how a script holds a "<", which
// otherwise opens a name.
constexpr NamedKey namedKeys[] = {
    {"enter", enterKey},
    {"esc", escKey},
    {"space", spaceKey},
    {"backspace", {cp::backspace, scan::backspace}},
    {"tab", {cp::horizontalTab, scan::tab}},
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

// Ctrl with a letter gives the letter's control code, 1 to 26, and the letter key's scan code.
constexpr std::string_view ctrlPrefix = "ctrl-";
// Indexed by letter - 'a'. The scan code tells ctrl-i (9, 23) from tab, which has the same code
// but scan code 15.
constexpr uint8_t letterScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

const std::string_view keyNameList =
    "enter esc space backspace tab up down left right home end pgup pgdn ins del f1 ... f10 "
    "ctrl-a ... ctrl-z lt";

namespace {

std::size_t CharactersIn(std::string_view text) {
  std::size_t count = 0;
  // DecodeUtf8 moves i itself, so the loop header only counts. Positions thus step through a
  // broken sequence just as the parser does.
  for (std::size_t i = 0; i < text.size(); ++count) DecodeUtf8(text, i);
  return count;
}

// The bytes of the characters first to last (exclusive) of the script.
std::string_view Characters(std::string_view script, std::size_t first, std::size_t last) {
  std::size_t from = 0, i = 0;
  for (std::size_t n = 0; i < script.size() && n < last; ++n) {
    if (n == first) from = i;
    DecodeUtf8(script, i);
  }
  return script.substr(from, i - from);
}

// The characters first to last (exclusive) of the script in UTF-8, a broken sequence as U+FFFD
// and a control character as "?", so that the excerpt cannot move a terminal's cursor.
void Excerpt(std::string_view script, std::size_t first, std::size_t last, char* out,
             std::size_t capacity) {
  std::size_t length = 0, i = 0;
  for (std::size_t n = 0; i < script.size() && n < last; ++n) {
    char32_t c = DecodeUtf8(script, i);
    if (n < first) continue;
    if (c < cp::space || (c >= cp::del && c < 0xA0)) c = U'?';
    char utf8[4];
    int size = EncodeUtf8(c, utf8);
    // The >= keeps one byte free for the terminator and stops before a character that would not
    // fit whole.
    if (length + std::size_t(size) >= capacity) break;
    for (int k = 0; k < size; ++k) out[length++] = utf8[k];
  }
  out[length] = '\0';
}

}  // namespace

bool KeyNamed(std::string_view name, Key& key) {
  for (const NamedKey& named : namedKeys)
    if (SameName(named.name, name)) return key = named.key, true;
  // The length test comes first, so exactly one character follows the prefix when back() is read:
  // "ctrl-c" has 5 + 1 characters, while "ctrl-" and "ctrl-ab" fail here. On false, key is left as
  // it was.
  return name.size() == ctrlPrefix.size() + 1 &&
         SameName(name.substr(0, ctrlPrefix.size()), ctrlPrefix) && KeyWithCtrl(name.back(), key);
}

bool KeyWithCtrl(char letter, Key& key) {
  letter = Lower(letter);
  if (letter < 'a' || letter > 'z') return false;
  key = {uint8_t(letter - 'a' + 1), letterScans[letter - 'a']};
  return true;
}

bool KeyTyping(char32_t character, Key& key) {
  // Without this case a space would get scan code 0 below, as a plain blank in a script does, and
  // not the space bar's.
  if (character == cp::space) return key = spaceKey, true;
  if (character < cp::space || character == cp::del) return false;
  int code = Cp865FromUnicode(character);
  if (code <= 0) return false;
  key = {uint8_t(code), 0};
  return true;
}

int ParseKeys(std::string_view script, Key* out, int capacity, std::size_t* errorAt) {
  int count = 0;
  // Both branches advance i: past the ">" of a name, or past one decoded character. In "x<up>", x
  // is read at 0, then "<" at 1 finds ">" at 4, the name is the 2 bytes between, and i becomes 5.
  for (std::size_t i = 0; i < script.size();) {
    std::size_t start = i;
    Key key{};
    if (script[i] == '<') {
      // A name holds no "<": one that comes first means this "<" was never closed.
      std::size_t close = script.find_first_of("<>", i + 1);
      // An empty name, "<>", also ends here, since KeyNamed knows no empty name. Keys read before
      // the fault may already be in out when -1 is returned.
      if (close == std::string_view::npos || script[close] == '<' ||
          !KeyNamed(script.substr(i + 1, close - i - 1), key)) {
        if (errorAt) *errorAt = start;
        return -1;
      }
      i = close + 1;
    } else {
      int code = Cp865FromUnicode(DecodeUtf8(script, i));
      if (code <= 0) {
        if (errorAt) *errorAt = start;
        return -1;
      }
      key = {uint8_t(code), 0};
    }
    // Counting goes on past capacity: "abc" with room for 2 writes two keys and returns 3, so a
    // caller must compare the result with its capacity. With capacity 0, out may be null.
    if (count < capacity) out[count] = key;
    ++count;
  }
  return count;
}

int FormatKey(Key key, char out[keyNotationLimit]) {
  // A printable character typed with no scan code is itself; its code must also be the one
  // that reading its character back gives (not so for 255, shown as a blank).
  const uint8_t c = key.code;
  if (key.scan == 0 && c >= cp::space && c != cp::del && c != '<' &&
      Cp865FromUnicode(cp865Unicode[c]) == c)
    return EncodeUtf8(cp865Unicode[c], out);
  std::string_view name;
  for (const NamedKey& named : namedKeys)
    if (named.key.code == c && named.key.scan == key.scan) {
      name = named.name;
      break;
    }
  // Declared outside the if because name may point into it until the memcpy below.
  char ctrlName[] = "ctrl-?";
  // The range test on c also guards the index. Code 3 with scan code 46 puts 'a' + 2 in place of
  // the "?", giving "ctrl-c".
  if (name.empty() && c >= 1 && c <= 26 && key.scan == letterScans[c - 1]) {
    ctrlName[ctrlPrefix.size()] = char('a' + c - 1);
    name = ctrlName;
  }
  if (name.empty()) return 0;
  out[0] = '<';
  std::memcpy(out + 1, name.data(), name.size());
  out[name.size() + 1] = '>';
  return int(name.size()) + 2;
}

KeyScriptError FindKeyScriptError(std::string_view script) {
  std::size_t errorAt = 0;
  // Capacity 0 makes this a pure check that writes no keys. The piece returned for a bad script is
  // a view into it, so the script's bytes must outlive the result.
  if (ParseKeys(script, nullptr, 0, &errorAt) >= 0) return {KeyScriptFault::none, 0, {}};
  KeyScriptError error{
      KeyScriptFault::outsideCodePage, CharactersIn(script.substr(0, errorAt)) + 1, {}};
  if (script[errorAt] == '<') {
    // ParseKeys reports an open "<" and an unknown name alike, so its search is repeated here to
    // tell them apart.
    std::size_t close = script.find_first_of("<>", errorAt + 1);
    if (close == std::string_view::npos || script[close] == '<') {
      error.fault = KeyScriptFault::unclosedName;
      error.piece = script.substr(errorAt, 1);
    } else {
      error.fault = KeyScriptFault::unknownName;
      error.piece = script.substr(errorAt, close + 1 - errorAt);
    }
    return error;
  }
  std::size_t next = errorAt;
  // A decoded U+FFFD can mean broken bytes or that very character, properly encoded in three
  // bytes. Only the first is notUtf8; the second stays outsideCodePage.
  if (DecodeUtf8(script, next) == U'\uFFFD' && script.substr(errorAt, 3) != "\uFFFD")
    error.fault = KeyScriptFault::notUtf8;
  error.piece = script.substr(errorAt, next - errorAt);
  return error;
}

bool DescribeBadKeys(std::string_view script, char* out, std::size_t capacity, ShowExcerpt show) {
  if (capacity == 0) return false;
  out[0] = '\0';
  KeyScriptError error = FindKeyScriptError(script);
  if (error.fault == KeyScriptFault::none) return false;
  static constexpr const char* faults[] = {"", "unknown key name", "\"<\" without \">\"",
                                           "character outside code page 865", "not UTF-8"};
  const char* hint =
      error.fault == KeyScriptFault::unclosedName ? " (a \"<\" itself is written <lt>)" : "";
  constexpr std::size_t before = 6, longest = 20;
  std::size_t at = error.position - 1, total = CharactersIn(script);
  // With the fault at character index 10 of 40, first is 4 and last 24, so both ends get "...". At
  // index 6 or less the excerpt starts with the script.
  std::size_t first = at > before ? at - before : 0;
  std::size_t last = total < first + longest ? total : first + longest;
  // Four bytes is the longest UTF-8 character, so 20 characters and the terminator fit.
  char excerpt[4 * longest + 1];
  const char* shown = excerpt;
  if (show)
    shown = show(Characters(script, first, last));
  else
    Excerpt(script, first, last, excerpt, sizeof excerpt);
  std::snprintf(out, capacity, "%s at position %zu%s: \"%s%s%s\"\nvalid key names: %.*s",
                faults[int(error.fault)], at + 1, hint, first > 0 ? "..." : "", shown,
                last < total ? "..." : "", int(keyNameList.size()), keyNameList.data());
  return true;
}
