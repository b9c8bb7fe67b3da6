// The machine record and its start values.
#include "machine/machine.h"

#include "console/journal.h"
#include "display/random.h"

Machine machine;

void InitMachine() {
  // Reordering these draws would change the start values, since each takes the generator's next
  // number. The high byte is at most 63, so the largest X is 256 * 63 + 10 = 16138.
  machine.X = int16_t(256 * RandomBetween(0, 63) + 10);
  machine.Y = int16_t(256 * RandomBetween(0, 63) + 11);
  machine.A = int16_t(256 * RandomBetween(0, 63) + 12);
  machine.P = instructionCell;
  machine.I = int16_t(256 * RandomBetween(0, 10) + 13);
  machine.ioPort = int16_t(256 * RandomBetween(0, 63) + 14);
  machine.LDR = int16_t(256 * RandomBetween(0, 63) + 15);
  // Fits a byte but lies beyond the memory array, so LAR must be loaded before a memory pulse
  // indexes with it.
  machine.LAR = RandomBetween(17, 200);
  for (int cell = firstCell; cell <= lastCell; ++cell) machine.memory[cell] = int16_t(cell + 32);
}

void UseStartNumbers() {
  const StartNumbers& given = journal.numbers;
  if (given.hasAccumulator) machine.A = given.accumulator;
  if (given.hasCell8) machine.memory[operandCell] = given.cell8;
}

int16_t& RegisterValue(Machine& m, Register r) {
  // In the order of the Register enumeration.
  static constexpr int16_t Machine::*fields[] = {&Machine::X,   &Machine::Y,  &Machine::A,
                                                 &Machine::P,   &Machine::I,  &Machine::ioPort,
                                                 &Machine::LDR, &Machine::LAR};
  // Returns a reference, so LoadFromBus can assign through it.
  return m.*fields[int(r)];
}

int16_t OperationCode(int16_t entry) {
  // The higher bound is tested first: 14 and 13 both give 12, while 12 and 11 both give 11.
  if (entry > 13) return int16_t(entry - 2);
  if (entry > 11) return int16_t(entry - 1);
  return entry;
}
