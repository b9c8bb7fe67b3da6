// The machine as every start leaves it, written out from the figures of its start values.
#pragma once

#include "machine/machine.h"

// After the start-up: the draws of the fixed seed, P at 4, cells 4 to 8 at 36 to 40, then cell 4
// given the start instruction HENT (520).
inline Machine StartValues() {
  Machine m{};
  m.X = 10, m.Y = 2059, m.A = 11532, m.P = 4, m.I = 2573;
  m.ioPort = 7694, m.LDR = 12559, m.LAR = 110;
  const int16_t cells[] = {520, 37, 38, 39, 40};
  for (int cell = firstCell; cell <= lastCell; ++cell) m.memory[cell] = cells[cell - firstCell];
  m.currentOpcode = 2;
  return m;
}
