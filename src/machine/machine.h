// The one record of the simulated computer: registers, bus, memory cells 4 to 8, the selection.
#pragma once

#include <cstdint>

inline constexpr int16_t highestEntry = 14;    // instruction selection wraps around here
inline constexpr int16_t instructionCell = 4;  // every run fetches from here
inline constexpr int16_t operandCell = 8;
inline constexpr int firstCell = 4, lastCell = 8;

struct Machine {
  int16_t X, Y, A, P, I, ioPort, LDR, LAR;
  int16_t bus;
  bool busIsByte;                // the bus value came from P and shows as 8 lamps
  int16_t memory[lastCell + 1];  // cells 4 to 8 are used; indexed by cell number
  int16_t currentOpcode;         // the selected entry, 0 to 14
};

extern Machine machine;

// The registers by name, as the displays show them and the bus transfers move them.
enum class Register { X, Y, A, P, I, ioPort, LDR, LAR };
// The field of the machine record that holds the register: of the machine, or of a copy.
int16_t& RegisterValue(Machine& m, Register r);
inline int16_t& RegisterValue(Register r) { return RegisterValue(machine, r); }
// P and LAR hold byte values: they take a bus value modulo 256 and show 8 lamps.
constexpr bool HoldsByte(Register r) { return r == Register::P || r == Register::LAR; }

// The registers and cells at their start values, the same on every start: the draws come
// from the random generator's fixed start state.
void InitMachine();
// The numbers the run was started with (journal.numbers) in place of the start values of A and
// cell 8, after InitMachine, whose draws stay as they are. Without them nothing changes.
void UseStartNumbers();

// The operation code of an entry: the two variants of a conditional jump share one.
int16_t OperationCode(int16_t entry);
inline int16_t InstructionWord(int16_t entry) {
  return int16_t(OperationCode(entry) * 256 + operandCell);
}
