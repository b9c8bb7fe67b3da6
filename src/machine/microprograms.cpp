// The instruction tables in the chosen language, and the left column that lists the micro-steps.
#include "machine/microprograms.h"

#include <initializer_list>

#include "console/characters.h"
#include "display/colours.h"
#include "display/registers.h"
#include "machine/machine.h"
#include "texts/texts.h"

namespace {

// The codes as the bytes of a text.
constexpr char doubleHorizontal = char(cp::doubleHorizontal),
               singleHorizontal = char(cp::singleHorizontal);
constexpr char leftTriangle = char(cp::leftPointer), rightTriangle = char(cp::rightPointer);
constexpr char singleVertical = char(cp::singleVertical), singleTopLeft = char(cp::singleTopLeft);
constexpr char singleTopRight = char(cp::singleTopRight);

constexpr char leftArrowChars[] = {doubleHorizontal, doubleHorizontal, leftTriangle,
                                   doubleHorizontal, doubleHorizontal, doubleHorizontal};
constexpr char rightArrowChars[] = {doubleHorizontal, doubleHorizontal, doubleHorizontal,
                                    rightTriangle,    doubleHorizontal, doubleHorizontal};
// The arrays have no closing zero byte, so each length is given by hand. Six characters is also
// the width of the blanks that erase an arrow after its step.
constexpr Text leftArrow{leftArrowChars, 6}, rightArrow{rightArrowChars, 6};

constexpr char memoryArrowChars[] = {
    ' ', ' ', singleTopLeft, singleHorizontal, rightTriangle, singleHorizontal};
constexpr char memoryStemChars[] = {' ', ' ', singleVertical};
constexpr char cpuArrowChars[] = {'-', leftTriangle, singleHorizontal, singleTopRight};
constexpr char cpuStemChars[] = {' ', ' ', ' ', singleVertical};
// Each length must match its array; the shorter pieces are still covered by the six blanks that
// erase each row of a sign.
constexpr Text memoryArrow{memoryArrowChars, 6}, memoryStem{memoryStemChars, 3};
constexpr Text cpuArrow{cpuArrowChars, 4}, cpuStem{cpuStemChars, 4};

// One micro-step as a row of indices.
struct Step {
  int16_t microOp, sender, receiver, pulse, explanation;
};

constexpr Step fetch[4] = {
    {1, 2, 8, 0, 1},  // LAR:=P
    {2, 0, 0, 1, 2},  // læs lager
    {3, 4, 5, 0, 3},  // I:=LDR
    {4, 0, 0, 3, 4},  // tæl i P
};

// The four fetch steps followed by the instruction's own steps.
constexpr Microprogram Program(std::initializer_list<Step> own) {
  // The braces zero the slots past stepCount. After the four fetch steps, own may hold at most
  // five more, which fills the nine slots of maxSteps.
  Microprogram program{};
  program.stepCount = int16_t(4 + own.size());
  for (int i = 0; i < program.stepCount; ++i) {
    const Step& step = i < 4 ? fetch[i] : own.begin()[i - 4];
    program.microOp[i] = step.microOp;
    program.sender[i] = step.sender;
    program.receiver[i] = step.receiver;
    program.pulse[i] = step.pulse;
    program.explanation[i] = step.explanation;
  }
  return program;
}

// ADD, SUB, MULT and DIV share the four steps after the fetch and differ in the ALU step.
constexpr Microprogram Arithmetic(Step aluStep) {
  return Program(
      {{11, 1, 1, 0, 13}, {8, 5, 8, 0, 14}, {2, 0, 0, 1, 15}, {12, 4, 2, 0, 16}, aluStep});
}

}  // namespace

Text instructionNames[entryCount];
Text microOperationTexts[24];
Text explanations[30];

// The places of the arrows and signs; the descriptions and labels come from the language.
BusTransfer busSenders[6] = {{},
                             {{}, 37, 5, rightArrow},
                             {{}, 37, 7, rightArrow},
                             {{}, 37, 13, rightArrow},
                             {{}, 55, 2, leftArrow},
                             {{}, 37, 9, rightArrow}};

// The order must match the executor's receivers array, since one index picks both the arrow here
// and the register there. Index 7 is LDR in both, its arrow at column 55, screen row 2 + 6 = 8.
BusTransfer busReceivers[9] = {{},
                               {{}, 37, 2, leftArrow},
                               {{}, 37, 3, leftArrow},
                               {{}, 37, 5, leftArrow},
                               {{}, 37, 7, leftArrow},
                               {{}, 37, 9, leftArrow},
                               {{}, 37, 13, leftArrow},
                               {{}, 55, 2, rightArrow},
                               {{}, 55, 13, rightArrow}};

// The index is also the case number in PulseEffect. Pulses 4 to 7 share one place and differ on
// screen by label and description; 9 and 10 show their sign but change no register.
ControlPulse controlPulses[11] = {{},
                                  {{}, 55, 12, memoryArrow, memoryStem, {}},  // memory read
                                  {{}, 55, 12, memoryArrow, memoryStem, {}},  // memory write
                                  {{}, 37, 7, cpuArrow, cpuStem, {}},         // count P
                                  {{}, 37, 4, cpuArrow, cpuStem, {}},         // add
                                  {{}, 37, 4, cpuArrow, cpuStem, {}},         // sub
                                  {{}, 37, 4, cpuArrow, cpuStem, {}},         // mult
                                  {{}, 37, 4, cpuArrow, cpuStem, {}},         // div
                                  {{}, 37, 12, cpuArrow, cpuStem, {}},        // I/O-port read
                                  {{}, 37, 12, cpuArrow, cpuStem, {}},        // I/O-port write
                                  {{}, 37, 8, cpuArrow, cpuStem, {}}};        // stop

// Steps from 5 on: micro-operation, sender, receiver, pulse, explanation.
const Microprogram microprograms[entryCount] = {
    Program({}),                                                                           // TOM
    Program({{5, 0, 0, 10, 6}}),                                                           // STOP
    Program({{6, 5, 8, 0, 7}, {2, 0, 0, 1, 8}, {7, 4, 3, 0, 9}}),                          // HENT
    Program({{6, 5, 8, 0, 10}, {9, 1, 7, 0, 11}, {10, 0, 0, 2, 12}}),                      // GEM
    Arithmetic({13, 0, 0, 4, 17}),                                                         // ADD
    Arithmetic({14, 0, 0, 5, 18}),                                                         // SUB
    Arithmetic({15, 0, 0, 6, 19}),                                                         // MULT
    Arithmetic({16, 0, 0, 7, 20}),                                                         // DIV
    Program({{17, 0, 0, 8, 21}, {6, 5, 8, 0, 10}, {18, 3, 7, 0, 11}, {10, 0, 0, 2, 23}}),  // IND
    Program({{6, 5, 8, 0, 24}, {2, 0, 0, 1, 15}, {20, 4, 6, 0, 25}, {19, 0, 0, 9, 26}}),   // UD
    Program({{21, 5, 4, 0, 27}}),                                                          // HOP
    Program({{22, 5, 4, 0, 27}}),  // HNUL, taken
    Program({{22, 0, 0, 0, 28}}),  // HNUL, not taken
    Program({{23, 5, 4, 0, 27}}),  // HNEG, taken
    Program({{23, 0, 0, 0, 29}}),  // HNEG, not taken
};

// Needs texts to point at the chosen language. InitMachine belongs before this call: run later, it
// would overwrite the instruction in cell 4 and draw its start values from the clock's seed.
void InitMicroprograms() {
  // Starts at 0 because entry 0 can be selected; in the tables below, index 0 stands for none.
  for (int i = 0; i < entryCount; ++i) instructionNames[i] = texts->instructionNames[i];
  for (int i = 1; i < 24; ++i) microOperationTexts[i] = texts->microOperationTexts[i];
  for (int i = 1; i < 30; ++i) explanations[i] = texts->explanations[i];
  for (int i = 1; i < 6; ++i) busSenders[i].description = texts->senderDescriptions[i];
  for (int i = 1; i < 9; ++i) busReceivers[i].description = texts->receiverDescriptions[i];
  for (int i = 1; i < 11; ++i) {
    controlPulses[i].description = texts->pulseDescriptions[i];
    controlPulses[i].label = texts->pulseLabels[i];
  }
  machine.currentOpcode = 2;
  SeedRandomFromClock();
  // For entry 2 the word is 2 * 256 + 8 = 520. The executor picks the microprogram by
  // currentOpcode, not by decoding this cell, so both must change together.
  machine.memory[instructionCell] = InstructionWord(machine.currentOpcode);
  ShowMemoryCells();
  InstructionListing();
}

// Leaves the caption colours set; ListingHead restores them after ending the row.
void WriteInstructionLine(Text tail) {
  MoveCursor(1, 9);
  SetColours(colours.captionFg, colours.normalBg);
  WriteText("      ");
  WriteText(instructionNames[machine.currentOpcode]);
  WriteText(tail);
}

void ListingHead() {
  WriteInstructionLine(" 8");
  // Ends row 9, so the three captions land on rows 10 to 12.
  WriteLine("");
  RestoreColours();
  WriteLine(texts->consistsLine);
  WriteLine(texts->stepsLine);
  WriteLine(texts->stepsRule);
}

void InstructionListing() {
  MoveCursor(1, 7);
  WriteLine(texts->cellLine);
  WriteLine(texts->containsLine);
  ListingHead();
  const Microprogram& program = microprograms[machine.currentOpcode];
  for (int i = 1; i <= program.stepCount; ++i) {
    // Step i stands on row 12 + i, the row where MicroStep puts its marker in column 1; the text
    // starts in column 3 to leave that free.
    MoveCursor(3, 12 + i);
    WriteText(microOperationTexts[program.microOp[i - 1]]);
  }
}
