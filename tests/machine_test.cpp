// The machine's start values, its 16-bit arithmetic and the rules its instruction tables keep.
#include <gtest/gtest.h>

#include "console/consolestate.h"
#include "display/colours.h"
#include "machine/arithmetic.h"
#include "machine/machine.h"
#include "machine/microprograms.h"
#include "platform/headless/headless.h"
#include "startvalues.h"

namespace {

// Every register and cell, before the start instruction is stored in cell 4.
TEST(Machine, StartValuesComeFromTheFixedSeed) {
  HeadlessDevice device;
  StartConsole(device);
  InitMachine();
  const Machine expected = StartValues();
  // Pairs a name for the failure message with a pointer to a member, so one loop can check all
  // eight registers.
  struct Field {
    const char* name;
    int16_t Machine::*field;
  };
  for (auto [name, field] :
       {Field{"X", &Machine::X}, Field{"Y", &Machine::Y}, Field{"A", &Machine::A},
        Field{"P", &Machine::P}, Field{"I", &Machine::I}, Field{"I/O-port", &Machine::ioPort},
        Field{"LDR", &Machine::LDR}, Field{"LAR", &Machine::LAR}})
    EXPECT_EQ(machine.*field, expected.*field) << name;
  // Cell 4 is compared with the literal 4 + 32 = 36 because StartValues() describes the machine
  // after the start instruction has replaced that value.
  EXPECT_EQ(machine.memory[instructionCell], 36) << "every cell k holds k + 32 at first";
  for (int cell = 5; cell <= lastCell; ++cell)
    EXPECT_EQ(machine.memory[cell], expected.memory[cell]) << cell;
}

TEST(Machine, InstructionWordsOfTheEntries) {
  // A word is the operation times 256 plus the address 8, so entry 2 gives 2 * 256 + 8 = 520.
  // Entries 11 and 12 share 11 * 256 + 8 = 2824, and 13 and 14 share 3080: they are one
  // instruction under two conditions.
  const int16_t words[15] = {8,    264,  520,  776,  1032, 1288, 1544, 1800,
                             2056, 2312, 2568, 2824, 2824, 3080, 3080};
  for (int16_t entry = 0; entry <= highestEntry; ++entry)
    EXPECT_EQ(InstructionWord(entry), words[entry]) << entry;
}

TEST(Arithmetic, SixteenBitTwosComplement) {
  struct Case {
    int16_t (*operation)(int16_t, int16_t);
    int16_t x, y, expected;
  };
  // Results wrap modulo 65536: 300 * 300 = 90000 leaves 24464, and -32768 / -1 = 32768 wraps back
  // to -32768. Quotients truncate toward zero, and a divisor of 0 gives 0.
  const Case cases[] = {
      {Add16, 32767, 1, -32768},
      {Add16, -32768, -1, 32767},
      {Subtract16, -32768, 1, 32767},
      {Subtract16, 5, 7, -2},
      {Multiply16, 300, 300, 24464},
      {Multiply16, -32768, -1, -32768},
      {Multiply16, 256, 256, 0},
      {Divide16, -7, 2, -3},
      {Divide16, 7, -2, -3},
      {Divide16, -32768, -1, -32768},
      {Divide16, 5, 0, 0},
      {Divide16, -32768, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.operation(c.x, c.y), c.expected) << c.x << ", " << c.y;
  EXPECT_EQ(ByteOf(3080), 8);
  EXPECT_EQ(ByteOf(4), 4);
  EXPECT_EQ(ByteOf(-1), -1) << "the remainder of a division truncating toward zero";
}

std::size_t Length(Text text) { return text.size(); }

// The instruction tables as start-up fills them, in the default language.
void FillTables() {
  // Static, so the device the console was started on outlives this call while the tests go on
  // reading the tables.
  static HeadlessDevice device;
  StartConsole(device);
  InitMicroprograms();
}

// What every microprogram must keep for the executor to draw it.
TEST(Microprograms, StepsAreWellFormed) {
  FillTables();
  for (int entry = 0; entry < entryCount; ++entry) {
    SCOPED_TRACE(entry);
    const Microprogram& p = microprograms[entry];
    // The checks below compare the first four steps with entry 0, so a shorter program must stop
    // the test here.
    ASSERT_GE(p.stepCount, 4);
    ASSERT_LE(p.stepCount, maxSteps);
    EXPECT_LE(Length(instructionNames[entry]), 4u);
    for (int i = 0; i < maxSteps; ++i) {
      if (i >= p.stepCount) {
        // The bitwise or is 0 exactly when all five fields are, so unused steps must be cleared
        // completely.
        EXPECT_EQ(p.microOp[i] | p.sender[i] | p.receiver[i] | p.pulse[i] | p.explanation[i], 0);
        continue;
      }
      // A bus transfer names both ends or neither; a step is a transfer, a pulse or neither, but
      // not both.
      EXPECT_EQ(p.sender[i] != 0, p.receiver[i] != 0) << "step " << i + 1;
      EXPECT_FALSE(p.sender[i] != 0 && p.pulse[i] != 0) << "step " << i + 1;
      EXPECT_FALSE(microOperationTexts[p.microOp[i]].empty());
      EXPECT_FALSE(explanations[p.explanation[i]].empty());
      EXPECT_LE(Length(microOperationTexts[p.microOp[i]]), 20u);
      EXPECT_LE(Length(explanations[p.explanation[i]]), 80u);
      if (i < 4) {
        EXPECT_EQ(p.microOp[i], microprograms[0].microOp[i]) << "the fetch is shared";
        EXPECT_EQ(p.pulse[i], microprograms[0].pulse[i]);
      }
    }
  }
  // Entries 4 to 7 are the arithmetic instructions; their explanations may differ from the ninth
  // step on.
  for (int entry = 5; entry <= 7; ++entry)
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(microprograms[entry].explanation[i], microprograms[4].explanation[i]);
  EXPECT_EQ(Length(explanations[6]), 17u);
}

// An arrow points the way the value travels: into the bus from a sender.
TEST(Microprograms, ArrowsPointWhereTheValueGoes) {
  FillTables();
  // In code page 437 these two codes draw the arrowheads ◄ and ►.
  const char leftward = char(17), rightward = char(16);
  const auto pointsRight = [&](const BusTransfer& t) {
    return t.arrow.find(rightward) != Text::npos;
  };
  // Index 0 is skipped because 0 in a step means no sender or receiver.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(pointsRight(busSenders[i]), busSenders[i].column < 43) << i;
    EXPECT_LE(Length(busSenders[i].description), 25u);
  }
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(pointsRight(busReceivers[i]), busReceivers[i].column > 54) << i;
    // The opposite arrowhead must be absent too, which catches an arrow drawn with both.
    EXPECT_EQ(busReceivers[i].arrow.find(busReceivers[i].column > 54 ? leftward : rightward),
              Text::npos);
    EXPECT_LE(Length(busReceivers[i].description), 25u);
  }
  for (int i = 1; i <= 10; ++i) EXPECT_LE(Length(controlPulses[i].description), 25u) << i;
}

}  // namespace
