// Whole-program scenarios on the headless device: key scripts and what the screen and machine show.
#include <gtest/gtest.h>

#include "console/codepage.h"
#include "machine/executor.h"
#include "machine/machine.h"
#include "scenario.h"
#include "startvalues.h"
#include "ui/lastkey.h"
#include "ui/menu.h"

namespace {

// Columns are 1-based and inclusive at both ends, so a call without them compares the full 80
// characters and the expected text must spell out trailing blanks.
std::string Row(int row, int first = 1, int last = 80) { return RowText(row, first, last); }

// What the screen shows from the column on, as long as the expected text.
std::string At(int column, int row, std::string_view expected) {
  int characters = 0;
  // Counts characters, not bytes: a UTF-8 continuation byte has 10 as its top bits and is passed
  // over. "læs" is 4 bytes but counts 3, one for each screen column it fills.
  for (char c : expected) characters += (uint8_t(c) & 0xC0) != 0x80;
  return RowText(row, column, column + characters - 1);
}

// A row of blanks with texts placed at their columns, from column first on.
std::string Placed(std::initializer_list<std::pair<int, std::string_view>> texts, int first = 1) {
  // With first = 20 this makes 61 cells, columns 20 to 80, which is what Row(row, 20, 80) gives to
  // compare with.
  std::u32string row(std::size_t(81 - first), U' ');
  // Two indices run side by side: i counts bytes and is moved on by DecodeUtf8, at counts columns.
  // The columns in texts stay screen columns whatever first is, so 28 with first = 20 lands at
  // index 8. The writes are unchecked: a text must start at or after first and end by column 80.
  for (auto [column, text] : texts)
    for (std::size_t i = 0, at = std::size_t(column - first); i < text.size(); ++at)
      row[at] = DecodeUtf8(text, i);
  std::string utf8;
  // Encoded back to UTF-8, one to four bytes per character, because the rows it is compared with
  // are UTF-8 as well.
  for (char32_t c : row) {
    char bytes[4];
    utf8.append(bytes, std::size_t(EncodeUtf8(c, bytes)));
  }
  return utf8;
}

// Row of an earlier ScreenText.
std::string RowOf(const std::string& text, int row) {
  // Skips row - 1 line ends, so row 1 starts at 0. The text must have that many rows: a failed
  // find gives npos, and npos + 1 wraps to 0. A last row without a line end still works, since
  // substr cuts the length off at the end of the text.
  std::size_t begin = 0;
  for (int r = 1; r < row; ++r) begin = text.find('\n', begin) + 1;
  return text.substr(begin, text.find('\n', begin) - begin);
}

// Attribute bytes: background in the high nibble.
constexpr uint8_t Attr(int fg, int bg) { return uint8_t(bg << 4 | fg); }

// Values as read back from the lamps on the screen, not from the machine, so a test can tell a
// wrong display from a wrong machine. They are int because the lamps carry no sign: a word of -3
// reads as 65533.
struct Registers {
  int X, Y, A, P, I, ioPort, LDR, LAR;
};
// P and LAR are read as bytes, so their lamps begin 6 columns further right than the words in the
// same box: 30 against 24, and 68 against 62.
Registers Shown() {
  return {WordAt(24, 8),  WordAt(24, 9),  WordAt(24, 11), ByteAt(30, 13),
          WordAt(24, 15), WordAt(24, 19), WordAt(62, 8),  ByteAt(68, 19)};
}

TEST(FirstScreen, TitleBarFramesLeftColumnAndMenu) {
  // One key leaves the title; the script then runs out with the program waiting at the menu, which
  // is why the result must not be marked as ended.
  Session run("x");
  ASSERT_FALSE(run.result.ended);
  EXPECT_EQ(Row(1), Placed({{1, "TOBUL"}, {35, " HOVEDMENU "}, {76, "MIKRO"}}));
  EXPECT_EQ(Row(3), Placed({{1, "Skift Ordre"}, {35, "Udfør ordre"}, {75, "Afslut"}}));
  EXPECT_EQ(AttributeAt(1, 3), Attr(0, 7)) << "Skift Ordre is highlighted";
  EXPECT_EQ(AttributeAt(12, 3), Attr(7, 0));
  EXPECT_EQ(AttributeAt(35, 3), Attr(7, 0));
  EXPECT_EQ(Row(2), std::string(80, ' '));
  EXPECT_EQ(Row(4), std::string(80, ' '));

  // Column 19 divides the left column from the panel, so both horizontal lines of ═ (205) change
  // there: ╦ (203) on row 5, where the divider starts, and ╬ (206) on row 22, where it crosses.
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(CellAt(column, 5).code, column == 19 ? 203 : 205) << column;
    EXPECT_EQ(CellAt(column, 22).code, column == 19 ? 206 : 205) << column;
  }
  // Row 22 is left out because its cell in column 19 is the crossing checked above.
  for (int row = 6; row <= 25; ++row)
    if (row != 22) {
      EXPECT_EQ(CellAt(19, row).code, 186) << row;
    }

  // The sixteen strings are rows 6 to 21, each exactly 18 characters, up to the divider. The first
  // is blank because row 6 is kept for the condition on A that some entries have.
  const char* left[] = {
      "                  ", "   Lagercelle 4   ", "    indeholder    ", "      HENT 8      ",
      "  som består af   ", "  mikrotrinnene:  ", "  --------------  ", "  LAR:=P          ",
      "  læs lager       ", "  I:=LDR          ", "  tæl i P         ", "  LAR:=I          ",
      "  læs lager       ", "  A:=LDR          ", "                  ", "                  "};
  for (int row = 6; row <= 21; ++row) EXPECT_EQ(Row(row, 1, 18), left[row - 6]) << row;
  EXPECT_EQ(AttributeAt(7, 9), Attr(14, 0)) << "the instruction line is a caption";

  EXPECT_EQ(Row(6, 20, 80), Placed({{28, "CPU"}, {48, "BUS"}, {65, "LAGER"}}, 20));
  EXPECT_EQ(Row(10, 24, 35), "░░░░ALU░░░░░");
  EXPECT_EQ(Row(10, 62, 73), "▓▓▓▓▓▓▓▓▓▓▓▓");
  EXPECT_EQ(Row(16, 62, 73), "▓▓▓▓▓▓▓▓▓▓▓▓");
  EXPECT_EQ(Row(21, 26, 33), "I/O-port");
  EXPECT_EQ(Row(11, 59, 60), "4:");
  EXPECT_EQ(Row(19, 76, 78), "LAR");
}

TEST(FirstScreen, RegisterLampsShowTheStartValues) {
  Session run("<f1>");  // an extended key ends the title screen as one key
  Registers r = Shown();
  const Machine start = StartValues();
  // The lamps read back without a sign, so comparing them directly with the signed fields works
  // only as long as the start values are not negative.
  EXPECT_EQ(r.X, start.X);
  EXPECT_EQ(r.Y, start.Y);
  EXPECT_EQ(r.A, start.A);
  EXPECT_EQ(r.P, start.P);
  EXPECT_EQ(r.I, start.I);
  EXPECT_EQ(r.ioPort, start.ioPort);
  EXPECT_EQ(r.LDR, start.LDR);
  EXPECT_EQ(r.LAR, start.LAR);
  // Cell 4 is on row 11 and cell 8 on row 15, hence the 7 added to the cell number.
  for (int cell = 4; cell <= 8; ++cell) EXPECT_EQ(WordAt(62, cell + 7), start.memory[cell]) << cell;
  // The empty bus repeats one 12-character pattern on rows 7 to 20. Row 21 below it is where a
  // transfer shows its value, so it must be blank before the first step.
  for (int row = 7; row <= 20; ++row)
    for (int column = 43; column <= 54; ++column)
      EXPECT_EQ(CellAt(column, row).code, uint8_t(busPattern.chars[column - 43]))
          << column << "," << row;
  EXPECT_EQ(Row(21, 43, 54), std::string(12, ' '));
  EXPECT_EQ(run.device.keysRead, 1) << "the title read the extended key's two codes as one";
}

// Colours of the panel's elements by screen type: colour types 0 and 2, monochrome 1 and 3.
TEST(FirstScreen, ColoursOnColourAndMonochromeScreens) {
  struct Case {
    uint8_t screenType;
    // The three boxes hold a background colour only; the other fields are whole attribute bytes.
    uint8_t title, panel, cpuBox, ioBox, memoryBox, label, lamp;
  };
  const Case cases[] = {
      {0, Attr(7, 4), Attr(7, 1), 2, 6, 6, Attr(15, 1), Attr(7, 0)},
      {2, Attr(7, 4), Attr(7, 1), 2, 6, 6, Attr(15, 1), Attr(7, 0)},
      {1, Attr(0, 7), Attr(7, 0), 7, 7, 7, Attr(15, 0), Attr(7, 0)},
      {3, Attr(0, 7), Attr(7, 0), 7, 7, 7, Attr(15, 0), Attr(7, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.screenType));
    Session run("x", c.screenType);
    EXPECT_EQ(AttributeAt(1, 1), c.title);
    EXPECT_EQ(AttributeAt(80, 1), c.title);
    EXPECT_EQ(AttributeAt(20, 1), c.title);
    EXPECT_EQ(AttributeAt(35, 1), Attr(15, 0)) << "the title text";
    EXPECT_EQ(AttributeAt(40, 12), c.panel);
    // The shift drops the foreground nibble, so only the box's background is compared.
    EXPECT_EQ(AttributeAt(23, 7) >> 4, c.cpuBox);
    EXPECT_EQ(AttributeAt(36, 20) >> 4, c.ioBox);
    EXPECT_EQ(AttributeAt(74, 20) >> 4, c.memoryBox);
    EXPECT_EQ(AttributeAt(21, 8), c.label);
    EXPECT_EQ(AttributeAt(43, 7), c.label) << "bus wires are drawn as labels are";
    EXPECT_EQ(AttributeAt(24, 8), c.lamp);
    EXPECT_EQ(AttributeAt(30, 10), c.lamp) << "the ALU band";
    EXPECT_EQ(AttributeAt(19, 5), Attr(7, 0));
    EXPECT_EQ(AttributeAt(1, 12), Attr(7, 0));
  }
}

TEST(StartUp, SameStartValuesEveryRunAndLaterDrawsFollowTheClock) {
  // Selecting "HNUL med A<>0" draws A after the generator was seeded from the clock.
  const std::string script = "xs<down><down><down><down><down><down><down><down><down><down>";
  HeadlessDevice first, other;
  first.timeOfDay = {9, 15, 30, 0};
  other.timeOfDay = {9, 15, 31, 42};
  first.Type(script);
  other.Type(script);
  RunProgram(first);
  // Both runs work on the same global machine, so A has to be copied before the second run
  // overwrites it.
  int firstA = machine.A;
  RunProgram(other);
  int otherA = machine.A;
  EXPECT_GE(firstA, 1);
  EXPECT_LE(firstA, 64);
  EXPECT_GE(otherA, 1);
  EXPECT_LE(otherA, 64);
  // Both times are fixed, so the result is repeatable. With only 64 possible values some other
  // pairs of times must give equal draws, so changing a time here can make this line fail.
  EXPECT_NE(firstA, otherA) << "different times of day give different draws";
  EXPECT_EQ(WordAt(24, 8), 10) << "yet the start values stay";
  EXPECT_EQ(WordAt(24, 19), 7694);
}

TEST(StartUp, TitleScreenShowsLogoAndGivesItsGlyphsBack) {
  // With no keys at all the run stops at the title, so its screen can be examined.
  Session title("");
  EXPECT_EQ(Row(8, 24, 49), "M I K R O    M A S K I N E");
  EXPECT_EQ(Row(24, 64, 78), "TRYK PÅ EN TAST");
  EXPECT_EQ(AttributeAt(64, 24), Attr(11, 1));
  EXPECT_EQ(CellAt(70, 3).code, 0xB1);
  EXPECT_EQ(CellAt(73, 8).code, 0xC8);
  EXPECT_EQ(screen.cursorColumn, 79);
  EXPECT_NE(screen.cursorShape, cursorHidden);
  for (int code = 0xA0; code <= 0xC8; ++code) EXPECT_TRUE(screen.redefined[code]) << code;

  // The range 0xA0 to 0xC8 includes ░ (176) and ║ (186), which the panel draws with. A glyph left
  // redefined after the title would spoil the main screen.
  Session after("x");
  for (int code = 0xA0; code <= 0xC8; ++code) {
    EXPECT_FALSE(screen.redefined[code]) << code;
    EXPECT_EQ(screen.standIns[code], U'\0') << code;
  }
  EXPECT_EQ(Row(5, 18, 20), "═╦═") << "frame characters in the title range look ordinary";
  EXPECT_EQ(Row(10, 24, 24), "░");
  EXPECT_EQ(screen.cursorShape, cursorHidden);
}

TEST(StartUp, CtrlBreakEndsAtTheTitleAndIsIgnoredAtTheMenu) {
  // The x behind the break would have led on to the menu, so an ended run shows that the break
  // itself took effect.
  Session atTitle("<ctrl-c>x");
  EXPECT_TRUE(atTitle.result.ended);
  EXPECT_EQ(atTitle.result.exitCode, 255);
  EXPECT_NE(ScreenText().find("^C"), std::string::npos);

  Session atMenu("x<ctrl-c>");
  EXPECT_FALSE(atMenu.result.ended);
  EXPECT_EQ(atMenu.device.bells, 0);
  EXPECT_EQ(Row(3, 1, 11), "Skift Ordre");
}

// The first key ends the title; "u" runs "HENT" at once; each space performs one step, the
// first one starting the run.
std::string HentSteps(int steps) { return "xu" + std::string(std::size_t(steps), ' '); }

TEST(Executor, HentRunStepByStep) {
  struct Case {
    int steps, LAR, LDR, I, P, A;
    const char* explanation;
  };
  // The word 520 is 2 * 256 + 8: HENT's number in the high byte, the address 8 in the low one.
  // Step 2 brings it into LDR, step 3 into I, step 5 puts the 8 into LAR, step 6 reads 40 from
  // cell 8 and step 7 moves it to A. Each step changes one register, and the others must repeat
  // the row above.
  const Case cases[] = {
      {1, 4, 12559, 2573, 4, 11532, "Lageradresse indstillet til at læse ordre"},
      {2, 4, 520, 2573, 4, 11532, "Ordren er læst og står nu i LDR"},
      {3, 4, 520, 520, 4, 11532, "Ordren står nu i I (Instruktionsregister)"},
      {4, 4, 520, 520, 5, 11532, "P er sat til at pege på næste ordre"},
      {5, 8, 520, 520, 5, 11532, "Lageradresse indstillet til at læse celle"},
      {6, 8, 40, 520, 5, 11532, "Cellen er læst og står nu i LDR"},
      {7, 8, 40, 520, 5, 40, "Den hentede celle står nu i A. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    // Each case starts the program anew and replays all steps up to its own, so no row depends on
    // the case before it.
    Session run(HentSteps(c.steps));
    ASSERT_FALSE(run.result.ended);
    Registers r = Shown();
    EXPECT_EQ(r.LAR, c.LAR);
    EXPECT_EQ(r.LDR, c.LDR);
    EXPECT_EQ(r.I, c.I);
    EXPECT_EQ(r.P, c.P);
    EXPECT_EQ(r.A, c.A);
    EXPECT_EQ(machine.LAR, c.LAR);
    EXPECT_EQ(machine.A, c.A);
    EXPECT_EQ(At(37, 25, c.explanation), c.explanation);
    // The first step is listed on row 13, so the marker of step n stands on row 12 + n.
    EXPECT_EQ(CellAt(1, 12 + c.steps).code, '>');
    EXPECT_EQ(Row(23, 1, 10), c.steps == 7 ? "Ordre slut" : "MELLEMRUM:");
    EXPECT_EQ(Row(24, 1, 15), c.steps == 7 ? "Tryk på ESC    " : "næste mikrotrin");
  }
}

TEST(Executor, FirstFetchStepShowsTheTransfer) {
  Session run(HentSteps(1));
  EXPECT_EQ(Row(23, 21, 80), "OPERATION  BUS: P sender til bus, LAR modtager fra bus      ");
  EXPECT_EQ(Row(13, 37, 42), "═══►══") << "the arrow at P points into the bus";
  EXPECT_EQ(Row(19, 55, 60), "═══►══") << "the arrow at LAR points into it";
  EXPECT_EQ(Row(21, 43, 48), "      ");
  EXPECT_EQ(ByteAt(49, 21), 4) << "P goes on the bus as 8 lamps";
  EXPECT_EQ(AttributeAt(49, 21), Attr(15, 1));
  EXPECT_EQ(AttributeAt(37, 23), Attr(15, 0));
  EXPECT_EQ(AttributeAt(21, 23), Attr(14, 0));
  // Key 3 is the space that starts step 1, after x for the title and u for the menu, so these are
  // exactly that step's pauses.
  EXPECT_EQ(run.PausesAfterKey(3), (std::vector<int>{500, 500, 500, 400}));
}

TEST(Executor, PausesOfAPulseStepAndOfTheCleanUp) {
  Session run(HentSteps(2));
  // The extra 200 ms at the front belongs to erasing what the previous step drew. Step 1 has
  // nothing to erase and therefore lacks it.
  EXPECT_EQ(run.PausesAfterKey(4), (std::vector<int>{200, 500, 500, 400}));
  EXPECT_EQ(At(21, 24, "         ANDET: læseimpuls til lager  "),
            "         ANDET: læseimpuls til lager  ");
  EXPECT_EQ(Row(18, 55, 60), "  ┌─►─");
  EXPECT_EQ(Row(19, 55, 57), "  │") << "the stem stands over the LAR arrow, which is gone";
  EXPECT_EQ(At(55, 20, " læs"), " læs");
  EXPECT_EQ(Row(13, 37, 42), "      ") << "the previous step's arrows are erased";
}

TEST(Executor, EndOfRunSetsPBackAndClearsTheCaptions) {
  // The run is left before any step, after step 4, which has moved P to 5, and after the last
  // step. In each case P must be 4 again, because the next run fetches its word from cell 4.
  for (const char* script : {"xu<esc>", "xu    <esc>", "xu       <esc>"}) {
    SCOPED_TRACE(script);
    Session run(script);
    EXPECT_EQ(machine.P, 4);
    EXPECT_EQ(ByteAt(30, 13), 4);
    for (int row = 23; row <= 25; ++row) EXPECT_EQ(Row(row, 20, 80), std::string(61, ' ')) << row;
    EXPECT_EQ(Row(23, 1, 18), std::string(18, ' '));
    EXPECT_EQ(Row(24, 1, 18), std::string(18, ' '));
    EXPECT_EQ(AttributeAt(20, 24), Attr(7, 0));
    EXPECT_EQ(Row(3, 35, 45), "Udfør ordre") << "the menu bar is back";
    EXPECT_EQ(AttributeAt(35, 3), Attr(0, 7)) << "with the item just run highlighted";
  }
  Session escAtStart("xu<esc>");
  // 110 is the start value; step 1 would have made it 4.
  EXPECT_EQ(machine.LAR, 110) << "ESC at the start prompt carries out no step";
  EXPECT_TRUE(escAtStart.device.pauses.empty());
  Session escAfterFetch("xu    <esc>");
  EXPECT_EQ(machine.A, 11532) << "ESC after step 4 leaves A as it was";
  EXPECT_EQ(machine.I, 520);
}

TEST(Executor, SpaceDoesNothingAtTheFinalPrompt) {
  Session run(HentSteps(7) + "   <right>x");
  EXPECT_EQ(Row(23, 1, 10), "Ordre slut");
  EXPECT_EQ(machine.A, 40);
  EXPECT_EQ(run.device.bells, 0);
}

TEST(Executor, KeysTypedDuringAStepAreDropped) {
  for (double speed : {1.0, 0.25, 4.0}) {  // whatever the pauses last
    SCOPED_TRACE(speed);
    HeadlessDevice device;
    device.keysPerPause = 1;  // during step 1's four pauses "<esc>abc" arrive and are dropped
    // The first space starts step 1 and the last one step 2. Had the ESC outlived the step, it
    // would have ended the run at the next prompt and LDR would still be 12559.
    device.Type("xu <esc>abc ");
    RunProgram(device, speed);
    EXPECT_EQ(machine.LDR, 520) << "the space after them started step 2";
    EXPECT_EQ(At(1, 24, "næste mikrotrin"), "næste mikrotrin");
    EXPECT_EQ(lastKey, ' ');
  }
}

TEST(Executor, SpeedDividesEveryPauseToTheNearestMillisecond) {
  struct Case {
    double speed;
    std::vector<int> busStep, cleanUpAndPulseStep;  // the pauses of HENT's steps 1 and 2
  };
  // A speed of 3 turns 500 into 166.7 and so 167, and 400 into 133.3 and so 133. Each pause is
  // rounded by itself, so rounding errors are not carried from one to the next. Speeds below 1
  // lengthen the pauses.
  const Case cases[] = {
      {1, {500, 500, 500, 400}, {200, 500, 500, 400}},
      {2, {250, 250, 250, 200}, {100, 250, 250, 200}},
      {4, {125, 125, 125, 100}, {50, 125, 125, 100}},
      {0.25, {2000, 2000, 2000, 1600}, {800, 2000, 2000, 1600}},
      {3, {167, 167, 167, 133}, {67, 167, 167, 133}},
      {1.5, {333, 333, 333, 267}, {133, 333, 333, 267}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    HeadlessDevice device;
    device.Type(HentSteps(2));
    RunProgram(device, c.speed);
    std::vector<int> step1, step2;
    // Three keys have been read while step 1 runs (x, u and the first space). With just two steps
    // in the script, whatever comes later is step 2.
    for (const auto& pause : device.pauses)
      (pause.keysRead == 3 ? step1 : step2).push_back(pause.ms);
    EXPECT_EQ(step1, c.busStep);
    EXPECT_EQ(step2, c.cleanUpAndPulseStep);
    EXPECT_EQ(machine.LDR, 520) << "the steps themselves are as at any speed";
  }
}

// The executor on a prepared machine: the program is brought to the menu first.
class ExecutorOn : public ::testing::Test {
 protected:
  void SetUp() override {
    device.Type("x");
    RunProgram(device);
  }
  // Sets the machine directly, without redrawing the lamps, and runs only the executor. The entry
  // is chosen by currentOpcode; cell 4 is not written here, so after the start it still holds
  // HENT's word 520, whose address part 8 serves the other entries too. Registers and cells not
  // set here carry over from one call to the next within a test.
  RunResult Execute(int16_t entry, int16_t a, int16_t cell8, const std::string& keys) {
    machine.currentOpcode = entry;
    machine.A = a;
    machine.memory[8] = cell8;
    machine.P = 4;  // as every run finds it
    return Continue(device, keys, ExecuteInstruction);
  }
  HeadlessDevice device;
};

TEST_F(ExecutorOn, ArithmeticKeepsTheLow16Bits) {
  struct Case {
    int16_t entry, a, cell8, expected;
  };
  // Sums wrap at 16 bits: 32767 + 1 gives -32768. 300 * 300 is 90000, less 65536 is 24464.
  // Division cuts towards zero, so -7 / 2 is -3, not -4. -32768 / -1 would be 32768, which does
  // not fit and wraps back to -32768.
  const Case cases[] = {
      {4, 32767, 1, -32768}, {5, -32768, 1, 32767}, {6, 300, 300, 24464},
      {7, -7, 2, -3},        {7, 7, -2, -3},        {7, -32768, -1, -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry * 100000 + c.a);
    // More spaces than steps do no harm, since a space is ignored at the final prompt; the ESC
    // then lets the executor return.
    RunResult result = Execute(c.entry, c.a, c.cell8, std::string(10, ' ') + "<esc>");
    EXPECT_EQ(result.exitCode, -2) << "the run returned";
    EXPECT_EQ(machine.A, c.expected);
    EXPECT_EQ(machine.X, c.a);
    EXPECT_EQ(machine.Y, c.cell8);
    // The cast matches the unsigned lamps: an A of -3 is shown as 65533.
    EXPECT_EQ(WordAt(24, 11), uint16_t(c.expected));
  }
}

TEST_F(ExecutorOn, DivisionByZeroReportsAndGoesOn) {
  // The device is the one SetUp used and its count keeps growing, so only the difference is
  // tested.
  int bells = device.bells;
  // The ninth space starts the dividing step, which stops at the error's own prompt. No key is
  // left to answer it, so the message is still on the screen.
  RunResult stopped = Execute(7, 5, 0, std::string(9, ' '));
  EXPECT_FALSE(stopped.ended);
  EXPECT_EQ(Row(4, 1, 47), "Programmeringsfejl div med 0 - Tryk på en tast ");
  EXPECT_EQ(AttributeAt(1, 4), Attr(0, 7));
  EXPECT_EQ(device.bells, bells + 1);

  // The up arrow answers the error prompt and must count as one key, although it is an extended
  // one. The ESC then ends the run at its final prompt, which lastKey confirms.
  Execute(7, 5, 0, std::string(9, ' ') + "<up><esc>");
  EXPECT_EQ(machine.A, 0) << "a division by 0 gives 0";
  EXPECT_EQ(lastKey, 27);
  EXPECT_EQ(Row(4), std::string(80, ' '));
}

// The whole road by keys: "HNUL med A=0" gives A = 0, "GEM" stores it in cell 8, "DIV" divides.
TEST(Executor, DivisionByZeroReachedByKeys) {
  // The shared script stops just short of the dividing step; the added space carries that step
  // out.
  Session run(beforeDivisionByZero + " ");
  EXPECT_EQ(machine.memory[8], 0);
  EXPECT_EQ(machine.currentOpcode, 7);
  EXPECT_EQ(At(1, 4, "Programmeringsfejl div med 0 - Tryk på en tast "),
            "Programmeringsfejl div med 0 - Tryk på en tast ");
  EXPECT_EQ(run.device.bells, 1);
}

TEST_F(ExecutorOn, DivisionByZeroShowsTheStepsExplanationAfterTheKey) {
  // The q only answers the error prompt. The step then finishes as any other does, with its
  // explanation and, being the last, the end prompt.
  Execute(7, 5, 0, std::string(9, ' ') + "q");
  EXPECT_EQ(Row(25, 37, 75), "ALU har divideret X med Y: resultat i A");
  EXPECT_EQ(Row(23, 1, 10), "Ordre slut");
}

TEST_F(ExecutorOn, InputReadsOneTo256IntoCell8) {
  // The value is drawn at random, so one run would say little about the range; the equalities
  // below must hold for every draw.
  for (int run = 0; run < 40; ++run) {
    Execute(8, 0, 0, std::string(9, ' ') + "<esc>");
    EXPECT_GE(machine.ioPort, 1);
    EXPECT_LE(machine.ioPort, 256);
    EXPECT_EQ(machine.memory[8], machine.ioPort);
    EXPECT_EQ(machine.LDR, machine.ioPort);
  }
  // Cells 5 to 7 start as 37, 38 and 39. Finding them unchanged shows that the store reached cell
  // 8 alone.
  for (int cell = 5; cell <= 7; ++cell) EXPECT_EQ(machine.memory[cell], cell + 32);
}

TEST_F(ExecutorOn, JumpsSetPDuringTheRunOnly) {
  struct Case {
    int16_t entry;
    int P;
  };
  // Whether the jump is taken belongs to the entry, not to A: A is 0 in all five cases, yet entry
  // 13, the one for A<0, still jumps. A jump puts the address 8 into P; otherwise P stays at the 5
  // it was counted up to.
  for (Case c : {Case{10, 8}, Case{11, 8}, Case{12, 5}, Case{13, 8}, Case{14, 5}}) {
    SCOPED_TRACE(c.entry);
    // No ESC follows, because leaving the run would set P back to 4 before it could be checked.
    Execute(c.entry, 0, 0, std::string(6, ' '));
    EXPECT_EQ(machine.P, c.P);
    bool taken = c.P == 8;
    EXPECT_EQ(Row(13, 37, 42), taken ? "══◄═══" : "      ") << "the arrow at P";
  }
}

TEST_F(ExecutorOn, StoreThenLoadGoesThroughCell8) {
  // Cell 8 is cleared to 0 first, so 1234 can only have come from A. The second run then starts
  // with A at 0 and has to fetch it back.
  Execute(3, 1234, 0, std::string(8, ' ') + "<esc>");
  EXPECT_EQ(machine.memory[8], 1234);
  EXPECT_EQ(WordAt(62, 15), 1234);
  Execute(2, 0, machine.memory[8], std::string(8, ' ') + "<esc>");
  EXPECT_EQ(machine.A, 1234);
  for (int cell = 5; cell <= 7; ++cell) EXPECT_EQ(machine.memory[cell], cell + 32);
}

TEST(Selection, WrapsAroundAndShowsTheConditions) {
  struct Case {
    const char* keys;
    const char* row23;
    const char* row6;
    int cell4;
    int lowA, highA;  // lowA > highA: A unchanged
  };
  // The selection starts at HENT, entry 2 of 15, so three steps up pass 1 and 0 and wrap to 14,
  // and one step down from there is 0 again. Both HNUL entries store the same word, 11 * 256 + 8 =
  // 2824, and both HNEG entries 12 * 256 + 8 = 3080; they differ only in the condition shown and
  // in the A drawn to fit it.
  const Case cases[] = {
      {"<up><up><up>", "aktuel ordre: HNEG med A>=0", "A er ikke negativ.", 3080, 0, 64},
      {"<up><up><up><down>", "aktuel ordre: TOM", "                  ", 8, 0, 64},  // A kept
      {"<down><down><down><down><down><down><down><down><down>", "aktuel ordre: HNUL med A=0",
       "     A er nul.    ", 2824, 0, 0},
      {"<down><down><down><down><down><down><down><down><down><down>",
       "aktuel ordre: HNUL med A<>0", "  A er ikke nul.  ", 2824, 1, 64},
      {"<down><down><down><down><down><down><down><down><down><down><down>",
       "aktuel ordre: HNEG med A<0", "   A er negativ.  ", 3080, -63, -1},
      {"<down><down>", "aktuel ordre: ADD", "                  ", 1032, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Session run(std::string("xs") + c.keys);
    EXPECT_EQ(At(1, 23, c.row23), c.row23);
    EXPECT_EQ(Row(6, 1, 18), c.row6);
    EXPECT_EQ(machine.memory[4], c.cell4);
    EXPECT_EQ(WordAt(62, 11), c.cell4);
    // An empty range marks an entry that draws no A, so the start value 11532 must still be there.
    if (c.lowA <= c.highA) {
      EXPECT_GE(machine.A, c.lowA);
      EXPECT_LE(machine.A, c.highA);
      EXPECT_EQ(WordAt(24, 11), uint16_t(machine.A));
    } else {
      EXPECT_EQ(machine.A, 11532);
    }
    EXPECT_EQ(run.device.bells, 0);
  }
}

TEST(Selection, RewritesTheLeftColumnWithoutTraces) {
  Session run("xs<down><down><down><down><down><down><down>");  // HENT to UD
  EXPECT_EQ(Row(9, 1, 18), "      UD 8        ");
  EXPECT_EQ(Row(13, 1, 18), "  LAR:=P          ");
  EXPECT_EQ(Row(17, 1, 18), "  LAR:=I          ");
  EXPECT_EQ(Row(20, 1, 18), "  skriv I/O-port  ");
  // The list of steps ends on row 20 here, so the row below must be blank.
  EXPECT_EQ(Row(21, 1, 18), std::string(18, ' '));
  EXPECT_EQ(Row(24), Placed({{1, "↑↓: skifter ordre"}, {62, "ESC: retur til menu"}}));
  EXPECT_EQ(AttributeAt(40, 24), Attr(0, 7));
  // During the selection its own texts fill the rows below the line, so the divider ends there in
  // ╩ (202). Leaving must bring back both the crossing (206) and the ║ on rows 23 to 25, as the
  // second session checks.
  EXPECT_EQ(CellAt(19, 22).code, 202);

  Session back("xs<up><esc>");
  EXPECT_EQ(CellAt(19, 22).code, 206);
  for (int row = 23; row <= 25; ++row) EXPECT_EQ(CellAt(19, row).code, 186);
  EXPECT_EQ(Row(23), std::string(18, ' ') + "║" + std::string(61, ' '));
  EXPECT_EQ(Row(1, 35, 45), " HOVEDMENU ");
  EXPECT_EQ(AttributeAt(35, 3), Attr(0, 7)) << "Udfør ordre is highlighted";
}

TEST(Selection, OtherKeysBeepAndAnExtendedOneStoresTheEntryAgain) {
  Session plain("xsq1<enter> ");
  // One bell for each of the four plain keys q, 1, enter and space; none of them may change the
  // stored word.
  EXPECT_EQ(plain.device.bells, 4);
  EXPECT_EQ(machine.memory[4], 520);
  Session extended("xs<f1>");
  EXPECT_EQ(extended.device.bells, 1);
  EXPECT_EQ(Row(9, 1, 18), "      HENT 8      ");
  Session leaveAtOnce("xs<esc>");
  EXPECT_EQ(machine.A, 11532);
  EXPECT_EQ(menus[1].currentItem, 2);
}

TEST(MenuBar, KeysChooseAndMoveTheHighlight) {
  struct Case {
    const char* keys;
    int highlighted;     // item on row 3, or 0 when a dialog is open
    const char* marker;  // text that shows which dialog runs
    int row;
  };
  // The highlight starts on item 1 of 3 and wraps both ways: one step left reaches 3, three steps
  // right come back to 1. Enter acts on the highlighted item, and ESC opens the quit question just
  // as a does.
  const Case cases[] = {
      {"<left>", 3, "Afslut", 3},
      {"<right><right><right>", 1, "Skift Ordre", 3},
      {"<right>", 2, "Udfør ordre", 3},
      {"s", 0, "aktuel ordre: HENT", 23},
      {"S", 0, "aktuel ordre: HENT", 23},
      {"u", 0, "MELLEMRUM:", 23},
      {"<right><enter>", 0, "MELLEMRUM:", 23},
      {"a", 0, " AFSLUT ", 1},
      {"<esc>", 0, " AFSLUT ", 1},
      {"<enter>", 0, "aktuel ordre: HENT", 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Session run(std::string("x") + c.keys);
    // Finds the column where the marker begins: 36 for the quit dialog's title on row 1, the start
    // of the highlighted item on row 3, and column 1 for the texts on row 23.
    int first = c.row == 1 ? 36 : c.highlighted == 3 ? 75 : c.highlighted == 2 ? 35 : 1;
    EXPECT_EQ(At(first, c.row, c.marker), c.marker);
    if (c.highlighted) {
      EXPECT_EQ(AttributeAt(first, 3), Attr(0, 7));
    }
  }
}

TEST(MenuBar, KeysWithoutMeaningChangeNothingAndStaySilent) {
  Session quiet("x");
  // Copied as strings because every later Session draws on the same global screen.
  std::string before = ScreenText(), colours = ScreenAttributes();
  for (const char* key :
       {"x", "B", "1", " ", "[", "<up>", "<down>", "<f1>", "<home>", "<ctrl-c>", "ø"}) {
    SCOPED_TRACE(key);
    Session run(std::string("x") + key);
    EXPECT_EQ(ScreenText(), before);
    EXPECT_EQ(ScreenAttributes(), colours);
    EXPECT_EQ(run.device.bells, 0);
    EXPECT_FALSE(run.result.ended);
  }
}

TEST(QuitDialog, AsksWithABellAndBeepsAtWrongKeys) {
  Session open("xa");
  EXPECT_EQ(open.device.bells, 1);
  EXPECT_EQ(Row(1, 36, 43), " AFSLUT ");
  EXPECT_EQ(Row(3), std::string(80, ' '));
  EXPECT_EQ(Row(9, 6, 39), " ╔══════════════════════════════╗ ");
  EXPECT_EQ(Row(10, 6, 39), " ║     Ønsker du at afslutte    ║ ");
  EXPECT_EQ(Row(11, 6, 39), " ║         TOBUL? (j/n)         ║ ");
  EXPECT_EQ(Row(12, 6, 39), " ╚══════════════════════════════╝ ");
  EXPECT_EQ(AttributeAt(6, 9), Attr(0, 7));
  std::string asked = ScreenText();

  // ESC and enter do not answer the question; like the other wrong keys they beep and leave it
  // standing. Four wrong keys and the opening bell make 5.
  Session wrong("xa<esc><enter><up>q");
  EXPECT_EQ(wrong.device.bells, 5) << "one for the question, one per wrong key";
  EXPECT_EQ(ScreenText(), asked);
  EXPECT_FALSE(wrong.result.ended);
}

TEST(QuitDialog, NoRepairsTheCoveredPanel) {
  Session before("x");
  std::string text = ScreenText(), colours = ScreenAttributes();
  for (const char* answer : {"n", "N"}) {
    Session run(std::string("xa") + answer);
    EXPECT_FALSE(run.result.ended);
    EXPECT_EQ(ScreenText(), text);
    for (int row = 1; row <= 25; ++row) {
      std::string expected = RowOf(colours, row);
      // The attribute text has two hex digits for each cell, so column 21 begins at offset 2 * 20.
      // The repair draws these two labels in colour 7 on 1 instead of the brighter 15 they had.
      if (row == 9 || row == 11) expected.replace(2 * 20, 2, "17");  // "Y" and "A" in panelFg
      // Row 3 has to differ, since the highlight has moved from the first item to the third.
      if (row != 1 && row != 3) {
        EXPECT_EQ(RowOf(ScreenAttributes(), row), expected) << row;
      }
    }
    EXPECT_EQ(menus[1].currentItem, 3);
    EXPECT_EQ(AttributeAt(75, 3), Attr(0, 7)) << "Afslut stays highlighted";
  }
}

TEST(QuitDialog, YesEndsWithTheGoodbyeScreen) {
  // Both the Danish j and the English y count as yes, in either case.
  for (const char* answer : {"j", "J", "y", "Y"}) {
    SCOPED_TRACE(answer);
    Session run(std::string("xa") + answer);
    EXPECT_TRUE(run.result.ended);
    EXPECT_EQ(run.result.exitCode, 0);
    EXPECT_EQ(Row(1), "TOBUL afsluttet" + std::string(65, ' '));
    EXPECT_EQ(Row(2), std::string(80, ' '));
    EXPECT_EQ(AttributeAt(1, 1), Attr(0, 7));
    EXPECT_EQ(AttributeAt(80, 25), Attr(0, 7));
    EXPECT_EQ(screen.cursorRow, 4);
    EXPECT_EQ(screen.cursorColumn, 1);
    EXPECT_EQ(screen.cursorShape, cursorBlock);
    for (int code = 224; code <= 239; ++code) {
      EXPECT_EQ(screen.glyphs[code], screen.font[code]) << code;
      EXPECT_EQ(screen.standIns[code], U'\0') << code;
    }
  }
}

TEST(QuitDialog, TheProgramEndsOnlyThere) {
  // Runs HENT with one space too many and leaves it, selects GEM, leaves its run before the first
  // step, then answers the quit question with n. Of the five ESCs none ends the program; only the
  // y at the second question does.
  Session run("xu" + std::string(8, ' ') + "<esc>s<down><esc>u<esc><esc>n<esc>y");
  EXPECT_TRUE(run.result.ended);
  EXPECT_EQ(run.result.exitCode, 0);
}

}  // namespace
