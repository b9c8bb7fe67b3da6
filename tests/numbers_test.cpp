// A run's own numbers: A and cell 8 in place of their start values, the I/O-port's input in
// place of its random draw, through the whole program on the headless device.
#include <gtest/gtest.h>

#include <string>

#include "console/journaldevice.h"
#include "console/keys.h"
#include "machine/machine.h"
#include "machine/microprograms.h"
#include "machine/predict.h"
#include "platform/stepback.h"
#include "scenario.h"
#include "startvalues.h"

namespace {

std::string Downs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "<down>";
  return keys;
}
// From the start instruction HENT (entry 2) to the entry, and its whole run.
std::string Select(int entry) { return "xs" + Downs(entry - 2) + "<esc>"; }
std::string WholeRun(int entry) {
  return Select(entry) + "u" + std::string(std::size_t(microprograms[entry].stepCount), ' ');
}

StartNumbers Given(int16_t a, int16_t cell8) { return {true, true, false, a, cell8, 0}; }
StartNumbers Input(int16_t input) { return {false, false, true, 0, 0, input}; }

// The program on the keys with the numbers, as a main gives them.
struct NumbersSession {
  HeadlessDevice device;
  RunResult result{};
  NumbersSession(const std::string& keys, const StartNumbers& numbers) {
    device.Type(keys);
    result = RunProgram(device, 1, [&] { SetStartNumbers(numbers); });
  }
};

// The registers show the numbers from the first panel on; every other start value stays.
TEST(OwnNumbers, TheFirstPanelShowsThemAndTheOtherStartValues) {
  NumbersSession run("x", Given(-3, 6));
  Machine expected = StartValues();
  expected.A = -3, expected.memory[operandCell] = 6;
  EXPECT_EQ(WordAt(24, 11), uint16_t(-3)) << "A's lamps";
  EXPECT_EQ(WordAt(62, 15), 6) << "cell 8's lamps";
  for (Register r : {Register::X, Register::Y, Register::A, Register::P, Register::I,
                     Register::ioPort, Register::LDR, Register::LAR})
    EXPECT_EQ(RegisterValue(r), RegisterValue(expected, r)) << int(r);
  for (int cell = firstCell; cell <= lastCell; ++cell)
    EXPECT_EQ(machine.memory[cell], expected.memory[cell]) << cell;

  NumbersSession onlyCell8("x", {false, true, false, 0, 32767, 0});
  EXPECT_EQ(machine.A, StartValues().A) << "A not given";
  EXPECT_EQ(machine.memory[operandCell], 32767);
}

// The instruction works on them, to its last step.
TEST(OwnNumbers, TheArithmeticRunsOnThem) {
  const struct {
    int entry;
    int16_t a, cell8, result;
  } cases[] = {
      {6, 7, 6, 42},           // MULT
      {4, 32767, 1, -32768},   // ADD past the top
      {5, -32768, 1, 32767},   // SUB past the bottom
      {7, -7, 2, -3},          // DIV toward zero
      {7, -32768, -1, -32768}  // DIV whose quotient does not fit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(instructionNames[c.entry]);
    NumbersSession run(WholeRun(c.entry), Given(c.a, c.cell8));
    EXPECT_EQ(machine.A, c.result);
    EXPECT_EQ(WordAt(24, 11), uint16_t(c.result));
    EXPECT_EQ(RowText(23, 1, 10), "Ordre slut");
  }
}

// Cell 8 at 0 reaches DIV's division by 0 at once.
TEST(OwnNumbers, CellEightAtZeroDividesByZero) {
  NumbersSession run(WholeRun(7), Given(5, 0));
  EXPECT_EQ(RowText(4, 1, 28), "Programmeringsfejl div med 0");
}

// IND reads the input into the I/O-port, and on through LDR into cell 8, however often and
// whatever the number, also outside the 1 to 256 the external device draws.
TEST(OwnNumbers, InputIsWhatEveryReadDelivers) {
  for (int16_t input : {int16_t(300), int16_t(-32768), int16_t(0), int16_t(32767)}) {
    SCOPED_TRACE(input);
    NumbersSession run(WholeRun(8) + "<esc>u" + std::string(9, ' '), Input(input));
    EXPECT_EQ(machine.ioPort, input);
    EXPECT_EQ(WordAt(24, 19), uint16_t(input)) << "the I/O-port's lamps";
    EXPECT_EQ(machine.LDR, input);
    EXPECT_EQ(machine.memory[operandCell], input);
    EXPECT_EQ(WordAt(62, 15), uint16_t(input)) << "cell 8's lamps";
  }
}

// The read still draws its number and throws it away: the jump's A drawn after it is the one
// the same keys and seed time give without the input.
TEST(OwnNumbers, TheInputLeavesLaterDrawsAsTheyWere) {
  const std::string keys = WholeRun(8) + "<esc>s" + Downs(4) + "<esc>";  // to HNUL med A<>0
  NumbersSession without(keys, {});
  const int16_t a = machine.A;
  const int16_t drawn = machine.ioPort;
  NumbersSession with(keys, Input(300));
  EXPECT_EQ(machine.ioPort, 300);
  EXPECT_NE(drawn, 300) << "the draw is 1 to 256";
  EXPECT_EQ(machine.A, a);
}

// Choosing a conditional jump sets A as its entry says, over the number given; the entries
// before them leave it.
TEST(OwnNumbers, TheConditionalJumpsStillSetAByTheirTable) {
  const struct {
    int entry;
    int lowest, highest;
  } cases[] = {{10, 1000, 1000}, {11, 0, 0}, {12, 1, 64}, {13, -63, -1}, {14, 0, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    NumbersSession run(Select(c.entry), Given(1000, 6));
    EXPECT_GE(machine.A, c.lowest);
    EXPECT_LE(machine.A, c.highest);
    EXPECT_EQ(machine.memory[operandCell], 6);
  }
}

// A step back starts the run again from its journal, with the same numbers: back from MULT's
// end to the prompt before its pulse, which gives 42 again.
TEST(OwnNumbers, AStepBackKeepsThem) {
  HeadlessDevice device;
  device.Type(WholeRun(6) + "<backspace> ");
  RunProgram(device, 1, [] {
    SetStartNumbers(Given(7, 6));
    SetKeyCheck(StepBack);
  });
  // The journal lost the last step's key and the Backspace: the run started again.
  EXPECT_EQ(journal.length, device.keysRead - 2);
  EXPECT_EQ(journal.numbers.accumulator, 7);
  EXPECT_EQ(machine.X, 7);
  EXPECT_EQ(machine.A, 42);
  EXPECT_EQ(RowText(23, 1, 10), "Ordre slut");
}

// The predict mode asks with the values the numbers give: MULT's pulse will put 42 into A.
TEST(OwnNumbers, PredictModeAsksWithThem) {
  predictMode = true;
  NumbersSession run(Select(6) + "u" + std::string(8, ' '), Given(7, 6));
  predictMode = false;
  ASSERT_TRUE(predictions.questionStands);
  const Question& q = predictions.question;
  EXPECT_FALSE(q.isCell);
  EXPECT_EQ(q.reg, Register::A);
  EXPECT_EQ(q.choices[q.right], 42);
  EXPECT_EQ(machine.X, 7);
  EXPECT_EQ(machine.Y, 6);
}

}  // namespace
