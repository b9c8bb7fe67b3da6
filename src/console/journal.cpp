// The journal record, the screen signatures it keeps, its step back and its keys that did
// nothing.
#include "console/journal.h"

#include <algorithm>
#include <bit>
#include <cstring>

Journal journal;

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
