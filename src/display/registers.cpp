// Register displays: each value written in lamp characters at its place in the lamp colours.
#include "display/registers.h"

#include "display/colours.h"
#include "display/lamps.h"
#include "machine/machine.h"

namespace {

// Where each register's lamps start, in the order of the Register enumeration. P and LAR show
// their low byte only, ending in the column where the words of their box end.
struct RegisterPlace {
  int column, row;
};
constexpr RegisterPlace places[] = {{24, 8},  {24, 9},  {24, 11}, {30, 13},
                                    {24, 15}, {24, 19}, {62, 8},  {68, 19}};

constexpr int busColumn = 43, busRow = 21;

}  // namespace

void ShowWord(int32_t value) {
  for (int i = 0; i < 4; ++i) {
    WriteText(nibbleGlyphs[(value & 0xF000) >> 12]);
    value = int32_t(uint32_t(value) << 4);
  }
}

void ShowByte(uint16_t value) {
  for (int i = 0; i < 2; ++i) {
    WriteText(nibbleGlyphs[(value & 0xF0) >> 4]);
    value = uint16_t(value << 4);
  }
}

void ShowRegister(Register r) {
  const RegisterPlace& place = places[int(r)];
  SetColours(colours.lampFg, colours.lampBg);
  MoveCursor(place.column, place.row);
  if (HoldsByte(r))
    ShowByte(uint16_t(RegisterValue(r)));
  else
    ShowWord(RegisterValue(r));
  RestoreColours();
}

void ShowMemoryCells() {
  SetColours(colours.lampFg, colours.lampBg);
  for (int cell = firstCell; cell <= lastCell; ++cell) {
    MoveCursor(62, cell + 7);
    ShowWord(machine.memory[cell]);
  }
  RestoreColours();
}

void ShowBusValue() {
  MoveCursor(busColumn, busRow);
  SetColours(colours.activeFg, colours.panelBg);
  if (machine.busIsByte) {
    WriteText("      ");
    ShowByte(uint16_t(machine.bus));
  } else {
    ShowWord(machine.bus);
  }
  RestoreColours();
}

void ClearBusValue() {
  MoveCursor(busColumn, busRow);
  SetColours(colours.panelFg, colours.panelBg);
  WriteText("            ");
  RestoreColours();
}
