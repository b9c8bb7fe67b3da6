// The journal record, its step back, its keys in the key notation and the seed time in digits.
#include "console/journal.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "console/codepage.h"
#include "console/keys.h"

Journal journal;

void StartJournal() {
  journal.length = 0;
  journal.stopped = false;
  journal.hasSeedTime = false;
  journal.seedTime = {};
}

void RecordKey(Key key, bool typedAhead, uint32_t screen) {
  if (journal.stopped) return;
  if (journal.length == journalCapacity) return StopRecording();
  journal.keys[journal.length++] = {key, typedAhead, typedAhead ? 0 : screen};
}

void StopRecording() { journal.stopped = true; }

namespace {

// Through a multiply and a rotation, so that every bit of a word reaches every other.
uint64_t Mix(uint64_t h, uint64_t word) { return std::rotl((h ^ word) * 0x9E3779B97F4A7C15u, 29); }

}  // namespace

uint64_t RowSignature(const Cell (&cells)[screenColumns]) {
  static_assert(sizeof cells % 8 == 0);
  const auto* bytes = reinterpret_cast<const unsigned char*>(cells);
  uint64_t h = 0xCBF29CE484222325u;
  for (std::size_t i = 0; i < sizeof cells; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = Mix(h, word);
  }
  return h;
}

uint32_t CombinedSignature(const uint64_t (&rows)[screenRows], const Screen& screen) {
  uint64_t h = 0x84222325CBF29CE4u;
  for (uint64_t row : rows) h = Mix(h, row);
  h = Mix(h, uint64_t(screen.cursorColumn) | uint64_t(screen.cursorRow) << 8 |
                 uint64_t(screen.cursorShape) << 16);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDu;
  h ^= h >> 33;
  return uint32_t(h ^ (h >> 32));
}

uint32_t ScreenSignature(const Screen& screen) {
  uint64_t rows[screenRows];
  for (int row = 0; row < screenRows; ++row) rows[row] = RowSignature(screen.cells[row]);
  return CombinedSignature(rows, screen);
}

int BackTarget(const Journal& journal, uint32_t shownScreen) {
  if (journal.stopped) return noBackTarget;
  for (int i = journal.length - 1; i >= 0; --i)
    if (!journal.keys[i].typedAhead && journal.keys[i].screen != shownScreen) return i;
  return noBackTarget;
}

namespace {

// The first key from index on that the program waited for, or keys for none.
int NextWaitedKey(const Journal& journal, int index, int keys) {
  while (index < keys && journal.keys[index].typedAhead) ++index;
  return index;
}

}  // namespace

int KeysThatChangedNothing(const Journal& journal, int keys, uint32_t screenAfter, Key* found,
                           int capacity) {
  if (journal.stopped) return 0;
  keys = std::min(keys, journal.length);
  int count = 0;
  for (int i = NextWaitedKey(journal, 0, keys); i < keys;) {
    const int next = NextWaitedKey(journal, i + 1, keys);
    if (journal.keys[i].screen == (next < keys ? journal.keys[next].screen : screenAfter)) {
      if (count < capacity) found[count] = journal.keys[i].key;
      ++count;
    }
    i = next;
  }
  return count;
}

namespace {

struct NamedKey {
  Key key;
  std::string_view name;
};

// The named keys of the notation, as KeyNamed and KeyWithCtrl give them; "lt" is written only
// for "<". Backspace, tab and enter come before the Ctrl letters that share their codes.
struct NamedKeys {
  NamedKey keys[26 + 26];
  char ctrlNames[26][7];
  int count = 0;
};

NamedKeys MakeNamedKeys() {
  constexpr std::string_view names[] = {
      "enter", "esc", "space", "backspace", "tab", "up",  "down", "left", "right",
      "home",  "end", "pgup",  "pgdn",      "ins", "del", "f1",   "f2",   "f3",
      "f4",    "f5",  "f6",    "f7",        "f8",  "f9",  "f10",  "lt"};
  NamedKeys table;
  for (std::string_view name : names)
    if (KeyNamed(name, table.keys[table.count].key)) table.keys[table.count++].name = name;
  for (int letter = 0; letter < 26; ++letter) {
    std::memcpy(table.ctrlNames[letter], "ctrl-a", 7);
    table.ctrlNames[letter][5] = char('a' + letter);
    if (KeyWithCtrl(char('a' + letter), table.keys[table.count].key))
      table.keys[table.count++].name = table.ctrlNames[letter];
  }
  return table;
}

}  // namespace

int FormatKey(Key key, char out[keyNotationLimit]) {
  // A printable character typed with no scan code is itself; its code must also be the one
  // that reading its character back gives (not so for 255, shown as a blank).
  const uint8_t c = key.code;
  if (key.scan == 0 && c >= cp::space && c != cp::del && c != '<' &&
      Cp865FromUnicode(cp865Unicode[c]) == c)
    return EncodeUtf8(cp865Unicode[c], out);
  static const NamedKeys named = MakeNamedKeys();
  for (int i = 0; i < named.count; ++i) {
    const NamedKey& each = named.keys[i];
    if (each.key.code != key.code || each.key.scan != key.scan) continue;
    out[0] = '<';
    std::memcpy(out + 1, each.name.data(), each.name.size());
    out[each.name.size() + 1] = '>';
    return int(each.name.size()) + 2;
  }
  return 0;
}

int FormatJournal(const Journal& journal, int keys, char* out, std::size_t capacity) {
  if (keys > journal.length) keys = journal.length;
  std::size_t length = 0, written = 0;
  for (int i = 0; i < keys; ++i) {
    if (journal.keys[i].typedAhead) continue;
    char notation[keyNotationLimit];
    const int size = FormatKey(journal.keys[i].key, notation);
    if (size == 0) {
      if (capacity > 0) out[0] = '\0';
      return -1;
    }
    // Keys are written whole and in order, so that a cut notation still reads.
    if (written == length && length + std::size_t(size) < capacity) {
      std::memcpy(out + length, notation, std::size_t(size));
      written += std::size_t(size);
    }
    length += std::size_t(size);
  }
  if (capacity > 0) out[written] = '\0';
  return int(length);
}

bool ParseTimeOfDay(std::string_view text, TimeOfDay& time) {
  if (text.size() != 8) return false;
  int parts[4];
  for (int p = 0; p < 4; ++p) {
    const char high = text[2 * p], low = text[2 * p + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') return false;
    parts[p] = (high - '0') * 10 + (low - '0');
  }
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
  time = {uint8_t(parts[0]), uint8_t(parts[1]), uint8_t(parts[2]), uint8_t(parts[3])};
  return true;
}

void FormatTimeOfDay(TimeOfDay time, char out[9]) {
  const uint8_t parts[4] = {time.hours, time.minutes, time.seconds, time.hundredths};
  for (int p = 0; p < 4; ++p) {
    out[2 * p] = char('0' + parts[p] / 10 % 10);
    out[2 * p + 1] = char('0' + parts[p] % 10);
  }
  out[8] = '\0';
}
