// The micro-steps' effects on a machine record, shared by the executor and the predict mode.
#include "machine/effects.h"

#include "machine/arithmetic.h"

namespace {

// By index; index 0 (no transfer) names none.
constexpr Register senders[6] = {
    {}, Register::A, Register::P, Register::ioPort, Register::LDR, Register::I};
constexpr Register receivers[9] = {{},           Register::X, Register::Y,      Register::A,
                                   Register::P,  Register::I, Register::ioPort, Register::LDR,
                                   Register::LAR};

constexpr int16_t (*aluOperations[4])(int16_t, int16_t) = {Add16, Subtract16, Multiply16, Divide16};

}  // namespace

Register SenderRegister(int16_t sender) { return senders[sender]; }
Register ReceiverRegister(int16_t receiver) { return receivers[receiver]; }

void PutOnBus(Machine& m, int16_t sender) {
  m.bus = RegisterValue(m, senders[sender]);
  m.busIsByte = senders[sender] == Register::P;
}

void LoadFromBus(Machine& m, int16_t receiver) {
  const Register r = receivers[receiver];
  RegisterValue(m, r) = HoldsByte(r) ? ByteOf(m.bus) : m.bus;
}

// The cell is the one LAR selects; LAR holds 4 or 8 whenever a pulse uses it.
void PulseOn(Machine& m, int16_t pulse) {
  switch (pulse) {
    case 1:
      m.LDR = m.memory[m.LAR];
      break;
    case 2:
      m.memory[m.LAR] = m.LDR;
      break;
    case 3:
      m.P = Add16(m.P, 1);
      break;
    case 4:
    case 5:
    case 6:
    case 7:
      m.A = aluOperations[pulse - 4](m.X, m.Y);
      break;
  }
}

bool DividesByZero(const Machine& m, int16_t pulse) { return pulse == 7 && m.Y == 0; }
