// Register values shown as rows of bit lamps at their fixed places on the panel.
#pragma once

#include <cstdint>

#include "machine/machine.h"

void ShowWord(int32_t value);   // 12 lamp characters at the cursor, bits 15 to 0
void ShowByte(uint16_t value);  // 6 lamp characters at the cursor, bits 7 to 0
void ShowRegister(Register r);
void ShowMemoryCells();
void ShowBusValue();
void ClearBusValue();
