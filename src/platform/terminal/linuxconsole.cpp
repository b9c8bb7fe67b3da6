// The Linux console's terminal types and the characters its default font has.
#include "platform/terminal/linuxconsole.h"

#include <bit>
#include <string_view>

namespace {

struct Replacement {
  char32_t from, to;
};

constexpr Replacement replacements[] = {
    // The wires: ▕ ‖ ▏ at a register's lamp pitch; as lines through the cells' middle they join
    // from row to row, and none of them looks like a lit lamp.
    {U'▕', U'│'},
    {U'‖', U'║'},
    {U'▏', U'│'},
    {U'▓', U'▒'},
    // The bus arrows' points.
    {U'►', U'▶'},
    {U'◄', U'◀'},
    // The symbols of the low codes, which the screen does not show, each as the nearest the
    // font has.
    {U'☺', U'o'},
    {U'☻', U'●'},
    {U'♥', U'♦'},
    {U'♣', U'♦'},
    {U'♠', U'♦'},
    {U'◘', U'█'},
    {U'○', U'o'},
    {U'◙', U'█'},
    {U'♂', U'o'},
    {U'♀', U'+'},
    {U'♪', U'♦'},
    {U'♫', U'♦'},
    {U'☼', U'*'},
    {U'↕', U'|'},
    {U'▬', U'■'},
    {U'↨', U'|'},
    {U'∟', U'└'},
    {U'↔', U'-'},
    {U'⌂', U'^'},
};

// A lamp as the console shows it, after the window's figures 1 and 0: a bar when lit, a ring
// when dark. A braille dot column is a lamp: lit when full, dark when it shows a dot or two.
// Braille's dots 1, 2, 3 and 7 make its left column, 4, 5, 6 and 8 its right.
enum class Lamp { none, dark, lit };
constexpr char32_t braille = 0x2800;
constexpr unsigned leftColumn = 0x47, rightColumn = 0xB8;

Lamp LampOf(unsigned dots) {
  int count = std::popcount(dots);
  return count == 0 ? Lamp::none : count <= 2 ? Lamp::dark : Lamp::lit;
}

char32_t LampCharacter(char32_t character) {
  unsigned dots = unsigned(character - braille);
  Lamp left = LampOf(dots & leftColumn), right = LampOf(dots & rightColumn);
  if (left == Lamp::none || right == Lamp::none) {
    Lamp lamp = left == Lamp::none ? right : left;
    return lamp == Lamp::lit ? U'|' : lamp == Lamp::dark ? U'o' : U' ';
  }
  constexpr char32_t pairs[2][2] = {{U'∞', U'd'}, {U'b', U'‖'}};  // [left lit][right lit]
  return pairs[left == Lamp::lit][right == Lamp::lit];
}

// The eighths of the cell that each block element from ▀ (U+2580) to ▟ (U+259F) covers; the
// three shades (U+2591 to U+2593) are the font's own or replaced above.
constexpr int blockEighths[32] = {4, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1,
                                  4, 2, 4, 6, 1, 1, 2, 2, 2, 6, 4, 6, 6, 2, 4, 6};

char32_t ShadeFor(int eighths) {
  return eighths == 0 ? U' ' : eighths <= 2 ? U'░' : eighths <= 5 ? U'▒' : U'█';
}

}  // namespace

bool IsLinuxConsole(const char* terminalType) {
  if (!terminalType) return false;
  std::string_view type = terminalType;
  if (type.starts_with("screen.")) type.remove_prefix(7);
  if (!type.starts_with("linux")) return false;
  type.remove_prefix(5);
  return type.empty() || type[0] == '-' || (type[0] >= '0' && type[0] <= '9');
}

char32_t LinuxConsoleCharacter(char32_t shown) {
  for (const Replacement& replacement : replacements)
    if (replacement.from == shown) return replacement.to;
  if (shown >= braille && shown <= braille + 0xFF) return LampCharacter(shown);
  if (shown >= 0x2580 && shown <= 0x259F && (shown < 0x2591 || shown > 0x2593))
    return ShadeFor(blockEighths[shown - 0x2580]);
  return shown;
}
