// The machine's 16-bit two's-complement arithmetic, computed wide so that nothing overflows.
#pragma once

#include <cstdint>

// Every result keeps the low 16 bits of the exact result.
constexpr int16_t Wrap16(int32_t value) { return int16_t(uint16_t(uint32_t(value))); }

constexpr int16_t Add16(int16_t x, int16_t y) { return Wrap16(int32_t(x) + y); }
constexpr int16_t Subtract16(int16_t x, int16_t y) { return Wrap16(int32_t(x) - y); }
constexpr int16_t Multiply16(int16_t x, int16_t y) { return Wrap16(int32_t(x) * y); }

// Truncates toward zero. The machine has no quotient for a divisor of 0: A becomes 0 then,
// after the executor has reported it. -32768 div -1 is 32768, whose low 16 bits are -32768.
constexpr int16_t Divide16(int16_t x, int16_t y) { return y == 0 ? 0 : Wrap16(int32_t(x) / y); }

// What P and LAR keep of a bus value: the remainder of a signed division by 256.
constexpr int16_t ByteOf(int16_t value) { return int16_t(value % 256); }
