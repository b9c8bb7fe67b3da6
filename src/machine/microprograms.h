// The instruction set: names, microprograms and their texts, arrows and pulse signs.
#pragma once

#include <cstdint>

#include "console/console.h"

inline constexpr int entryCount = 15;
inline constexpr int maxSteps = 9;

// One side of a bus transfer: its words on row 23 and its arrow beside the register.
struct BusTransfer {
  Text description;  // at most 25 characters
  int16_t column;
  int16_t row;  // the arrow stands on screen row row + 6
  Text arrow;   // six characters
};

// A control pulse other than a bus transfer: its words on row 24 and a sign of three lines.
struct ControlPulse {
  Text description;
  int16_t column;
  int16_t row;  // the sign's lines stand on screen rows row + 6 to row + 8
  Text arrowLine, stemLine, label;
};

// Per step 1 to 9 (index 0 to 8) indices into the tables below; 0 means none.
struct Microprogram {
  int16_t stepCount;
  int16_t microOp[maxSteps];
  int16_t sender[maxSteps];
  int16_t receiver[maxSteps];
  int16_t pulse[maxSteps];
  int16_t explanation[maxSteps];
};

// Indexed as numbered: index 0 of each table is unused. The texts are the chosen language's,
// filled in by InitMicroprograms and only read afterwards.
extern Text instructionNames[entryCount];
extern Text microOperationTexts[24];
extern Text explanations[30];
extern BusTransfer busSenders[6];
extern BusTransfer busReceivers[9];
extern ControlPulse controlPulses[11];
extern const Microprogram microprograms[entryCount];

// Fills the tables' texts from the chosen language, selects "HENT", seeds the random generator
// from the clock, stores the instruction in cell 4 and draws the left column.
void InitMicroprograms();

// The left column: which instruction stands in cell 4, and its micro-steps on rows 13 to 21.
void InstructionListing();
// Row 9 of the left column: six blanks, the selected entry's name and the tail, in the
// caption colour on the current pair's background; the cursor stays behind it.
void WriteInstructionLine(Text tail);
// Rows 9 to 12 of the left column: the instruction line and the captions below it.
void ListingHead();
