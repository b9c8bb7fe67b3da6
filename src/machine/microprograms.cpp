// The instruction tables, written as constants, and the left column that lists the micro-steps.
#include "machine/microprograms.h"

#include <initializer_list>

#include "console/characters.h"
#include "display/colours.h"
#include "display/registers.h"
#include "machine/machine.h"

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
constexpr Text leftArrow{leftArrowChars, 6}, rightArrow{rightArrowChars, 6};

constexpr char memoryArrowChars[] = {
    ' ', ' ', singleTopLeft, singleHorizontal, rightTriangle, singleHorizontal};
constexpr char memoryStemChars[] = {' ', ' ', singleVertical};
constexpr char cpuArrowChars[] = {'-', leftTriangle, singleHorizontal, singleTopRight};
constexpr char cpuStemChars[] = {' ', ' ', ' ', singleVertical};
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

const Text instructionNames[entryCount] = {"TOM"_cp, "STOP"_cp, "HENT"_cp, "GEM"_cp,  "ADD"_cp,
                                           "SUB"_cp, "MULT"_cp, "DIV"_cp,  "IND"_cp,  "UD"_cp,
                                           "HOP"_cp, "HNUL"_cp, "HNUL"_cp, "HNEG"_cp, "HNEG"_cp};

const Text microOperationTexts[24] = {""_cp,
                                      "LAR:=P"_cp,
                                      "læs lager"_cp,
                                      "I:=LDR"_cp,
                                      "tæl i P"_cp,
                                      "stop"_cp,
                                      "LAR:=I"_cp,
                                      "A:=LDR"_cp,
                                      "LAR:=I"_cp,
                                      "LDR:=A"_cp,
                                      "skriv lager"_cp,
                                      "X:=A"_cp,
                                      "Y:=LDR"_cp,
                                      "add i ALU"_cp,
                                      "sub i ALU"_cp,
                                      "mult i ALU"_cp,
                                      "div i ALU"_cp,
                                      "læs I/O-port"_cp,
                                      "LDR:=I/O-port"_cp,
                                      "skriv I/O-port"_cp,
                                      "I/O-port:=LDR"_cp,
                                      "P:=I"_cp,
                                      "IF A=0 THEN P:=I"_cp,
                                      "IF A<0 THEN P:=I"_cp};

const Text explanations[30] = {""_cp,
                               "Lageradresse indstillet til at læse ordre"_cp,
                               "Ordren er læst og står nu i LDR"_cp,
                               "Ordren står nu i I (Instruktionsregister)"_cp,
                               "P er sat til at pege på næste ordre"_cp,
                               ""_cp,
                               R"(CPU er "standses")"_cp,
                               "Lageradresse indstillet til at læse celle"_cp,
                               "Cellen er læst og står nu i LDR"_cp,
                               "Den hentede celle står nu i A. "_cp,
                               "Lageradresse indstillet til skrivning"_cp,
                               "Lagerdata indstillet til skrivning"_cp,
                               "A er skrevet i cellen"_cp,
                               "X klar til addition (A står nu i X)"_cp,
                               "Lageradresse instillet til læsning af tal"_cp,
                               "Tallet er læst og står nu i LDR"_cp,
                               "Y klar til addition (Læst tal står nu i Y)"_cp,
                               "ALU har adderet X og Y: resultat i A"_cp,
                               "ALU har subtraheret Y fra X: resultat i A"_cp,
                               "ALU har multipliceret X og Y: resultat i A"_cp,
                               "ALU har divideret X med Y: resultat i A"_cp,
                               "Et tal er læst fra ydre enhed; er nu i I/O"_cp,
                               ""_cp,
                               "Det indlæste tal er skrevet i lageret"_cp,
                               "Lageradresse indstillet til læsning"_cp,
                               "Tallet læst fra lageret står nu i I/O-port"_cp,
                               "Tallet er udskrevet på ydre enhed"_cp,
                               "P er sat til hopordrens adresse"_cp,
                               "Da A ikke er nul, er P uændret"_cp,
                               "Da A ikke er negativ, er P uændret"_cp};

const BusTransfer busSenders[6] = {{},
                                   {"A sender til bus"_cp, 37, 5, rightArrow},
                                   {"P sender til bus"_cp, 37, 7, rightArrow},
                                   {"I/O-port send til bus"_cp, 37, 13, rightArrow},
                                   {"LDR sender til bus"_cp, 55, 2, leftArrow},
                                   {"I sender til bus"_cp, 37, 9, rightArrow}};

const BusTransfer busReceivers[9] = {{},
                                     {"X modtager fra bus"_cp, 37, 2, leftArrow},
                                     {"Y modtager fra bus"_cp, 37, 3, leftArrow},
                                     {"A modtager fra bus"_cp, 37, 5, leftArrow},
                                     {"P modtager fra bus"_cp, 37, 7, leftArrow},
                                     {"I modtager fra bus"_cp, 37, 9, leftArrow},
                                     {"I/O-port modtag fra bus"_cp, 37, 13, leftArrow},
                                     {"LDR modtager fra bus"_cp, 55, 2, rightArrow},
                                     {"LAR modtager fra bus"_cp, 55, 13, rightArrow}};

const ControlPulse controlPulses[11] = {
    {},
    {"læseimpuls til lager"_cp, 55, 12, memoryArrow, memoryStem, " læs"_cp},
    {"skriveimpuls til lager"_cp, 55, 12, memoryArrow, memoryStem, "skriv"_cp},
    {"tælleimpuls til P"_cp, 37, 7, cpuArrow, cpuStem, "  tæl"_cp},
    {"add-impuls til ALU"_cp, 37, 4, cpuArrow, cpuStem, "  add"_cp},
    {"sub-impuls til ALU"_cp, 37, 4, cpuArrow, cpuStem, "  sub"_cp},
    {"mult-impuls til ALU"_cp, 37, 4, cpuArrow, cpuStem, "  mult"_cp},
    {"div-impuls til ALU"_cp, 37, 4, cpuArrow, cpuStem, "  div"_cp},
    {"læseimpuls til I/O-port"_cp, 37, 12, cpuArrow, cpuStem, " læs"_cp},
    {"skriveimpuls til I/O-port"_cp, 37, 12, cpuArrow, cpuStem, "skriv"_cp},
    {"Stopimpuls til CPU"_cp, 37, 8, cpuArrow, cpuStem, " stop"_cp}};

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

void InitMicroprograms() {
  machine.currentOpcode = 2;
  SeedRandomFromClock();
  machine.memory[instructionCell] = InstructionWord(machine.currentOpcode);
  ShowMemoryCells();
  InstructionListing();
}

void WriteInstructionLine(Text tail) {
  MoveCursor(1, 9);
  SetColours(colours.captionFg, colours.normalBg);
  WriteText("      ");
  WriteText(instructionNames[machine.currentOpcode]);
  WriteText(tail);
}

void ListingHead() {
  WriteInstructionLine(" 8");
  WriteLine("");
  RestoreColours();
  WriteLine("  som består af"_cp);
  WriteLine("  mikrotrinnene:");
  WriteLine("  --------------  ");
}

void InstructionListing() {
  MoveCursor(1, 7);
  WriteLine("   Lagercelle 4");
  WriteLine("    indeholder");
  ListingHead();
  const Microprogram& program = microprograms[machine.currentOpcode];
  for (int i = 1; i <= program.stepCount; ++i) {
    MoveCursor(3, 12 + i);
    WriteText(microOperationTexts[program.microOp[i - 1]]);
  }
}
