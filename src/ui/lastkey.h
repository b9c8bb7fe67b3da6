// The key state every dialog shares: the last key code read, and reading a key whole.
#pragma once

#include <cstdint>

// The last key code any dialog read; for an extended key the second code.
extern uint8_t lastKey;

// Reads a key together with the second code of an extended key (ReadKey gives 0, then the scan
// code), so that no scan code is ever taken for a key of its own. Returns a plain key's code;
// for an extended key its scan code with keepScanCode, else extendedAs, the code that the
// caller's dialog counts such a key as. *extended, when given, tells which it was.
inline constexpr int keepScanCode = -1;
uint8_t ReadWholeKey(int extendedAs, bool* extended = nullptr);
