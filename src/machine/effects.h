// What a micro-step does to a machine record, without drawing anything: the executor runs it on
// the machine and then shows the result, the predict mode runs it on a copy to know the result.
#pragma once

#include <cstdint>

#include "machine/machine.h"

// The register that a sender index puts on the bus and that a receiver index loads from it.
Register SenderRegister(int16_t sender);
Register ReceiverRegister(int16_t receiver);

// A bus transfer's two halves: the sender's register onto the bus (busIsByte when it is P), and
// the bus value into the receiver's register, P and LAR its remainder modulo 256.
void PutOnBus(Machine& m, int16_t sender);
void LoadFromBus(Machine& m, int16_t receiver);

// The effect of a pulse whose result the machine itself decides: 1 memory read, 2 memory write,
// 3 count P, 4 to 7 the ALU's add, sub, mult and div. Any other pulse changes nothing here: the
// I/O-port's read takes its number from the external device, and the rest change nothing.
void PulseOn(Machine& m, int16_t pulse);
// The div pulse with Y at 0: the step's report of it comes before the effect.
bool DividesByZero(const Machine& m, int16_t pulse);
