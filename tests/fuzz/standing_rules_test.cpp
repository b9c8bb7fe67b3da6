// The rule checker catches each kind of fault it is there for, and a long menu session keeps
// its memory flat.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "checked_device.h"
#include "console/consolestate.h"
#include "machine/machine.h"
#include "memory_use.h"
#include "menu_soak.h"
#include "texts/texts.h"

namespace {

// Runs the script on a checked device; before key number `at` is handed out, the fault is
// planted, as a faulty program would leave it.
void RunWithFault(const std::string& script, int at,
                  const std::function<void(CheckedDevice&)>& fault) {
  CheckedDevice device;
  device.Type(script);
  // ReadKey checks first and runs this hook afterwards, so a fault planted before key number at is
  // found when the program asks for the next key. Faults that throw or pause show up without a
  // further key.
  device.beforeKey = [&] {
    if (device.keysRead == at) fault(device);
  };
  device.CheckEnd(RunProgram(device));
}

// The report is a piece of the expected message, matched as a regular expression against what the
// dying process prints. It must be particular enough that no other rule's message fits.
struct Fault {
  const char* name;
  const char* script;
  int at;
  std::function<void(CheckedDevice&)> plant;
  const char* report;
};

// Cell indexes are one below screen positions: cells[9][44] is row 10, column 45, inside the bus,
// and cells[14][0] is the marker place of step 3. Entry 15 is one past the highest, and the word
// of entry 3 disagrees with start entry 2.
const Fault faults[] = {
    {"cell 6 changed", "x<right><left>", 1, [](CheckedDevice&) { machine.memory[6] = 0; },
     "cells 5 to 7"},
    {"entry out of range", "x<right><left>", 1, [](CheckedDevice&) { machine.currentOpcode = 15; },
     "selected entry is out of range"},
    {"P left at 5 outside the executor", "x<right><left>", 1, [](CheckedDevice&) { machine.P = 5; },
     "P is not 4 outside the executor"},
    {"P at a value it never takes", "xu <esc>", 2, [](CheckedDevice&) { machine.P = 6; },
     "P holds a value"},
    {"LAR out of the cells", "xu <esc><right>", 3, [](CheckedDevice&) { machine.LAR = 9; },
     "LAR holds a value"},
    {"attribute bit 7", "x<right><left>", 1,
     [](CheckedDevice&) { screen.cells[10][10].attribute |= 0x80; }, "bit 7"},
    {"cursor beyond column 80", "xqq", 1, [](CheckedDevice&) { screen.cursorColumn = 81; },
     "cursor left the screen"},
    {"window left as a box", "x<right><left>", 1, [](CheckedDevice&) { console.windowRight = 39; },
     "window is not the full screen"},
    {"register changed without its display", "x<right><left>", 1,
     [](CheckedDevice&) { ++machine.X; }, "panel does not show"},
    {"bus value left on the wires", "x<right><left>", 1,
     [](CheckedDevice&) { screen.cells[9][44].code = 'x'; }, "bus shows a value"},
    {"cell 4 changed behind the selection", "x<right><left>", 1,
     [](CheckedDevice&) { machine.memory[4] = InstructionWord(3); }, "cell 4 does not hold"},
    {"step marker left in the listing", "x<right><left>", 1,
     [](CheckedDevice&) { screen.cells[14][0].code = '>'; }, "does not list"},
    {"another name in the listing", "x<right><left>", 1,
     [](CheckedDevice&) {
       // Overwrites "HENT" at row 9, columns 7 to 10; the blank covers its fourth letter.
       for (int c = 0; c < 4; ++c) screen.cells[8][6 + c].code = uint8_t("GEM "[c]);
     },
     "does not name the selected entry"},
    {"type-ahead kept for the prompt", "xuqq", 2, [](CheckedDevice& device) { device.waiting = 2; },
     "reached the executor's prompt"},
    {"captions left at the menu bar", "x<right><left>", 1,
     [](CheckedDevice&) {
       // Exactly where ExecutorRunning looks, while the menu bar still stands on row 3. P is 4, so
       // CheckMachine passes and the menu bar check makes the report.
       for (int c = 0; c < 15; ++c) screen.cells[22][20 + c].code = uint8_t("OPERATION  BUS:"[c]);
     },
     "captions stay"},
    {"exit 0 from the menu bar", "x<right>", 1,
     [](CheckedDevice&) {
       // Ends the run before the key is handed out, so the last key on record is the "x" from the
       // title, where no question stood.
       throw HeadlessStop{0, false};
     },
     "exit 0 other than by a yes"},
    {"exit 0 after a no to the quit question", "xan<right>", 3,
     [](CheckedDevice&) {
       // Here the question was on the screen at the last key, so it is the "n" that breaks the
       // rule.
       throw HeadlessStop{0, false};
     },
     "exit 0 other than by a yes"},
    {"exit 255 on Ctrl-C at the menu bar", "x<ctrl-c><right>", 2,
     [](CheckedDevice&) {
       // The last key is Ctrl-C as the rule wants, but it was the second key and not given at the
       // title.
       throw HeadlessStop{255, false};
     },
     "exit 255 other than"},
    {"some other exit code", "x<right>", 1,
     [](CheckedDevice&) {
       throw HeadlessStop{1, false};
     },
     "unknown exit code"},
    {"pausing without end", "xu<right>", 2,
     [](CheckedDevice& device) {
       // Twenty is over the limit of 16 by itself, so the report comes inside this loop, whatever
       // pauses came before.
       for (int i = 0; i < 20; ++i) device.Pause(10);
     },
     "pauses on"},
};

TEST(StandingRulesDeathTest, EachFaultIsReported) {
  // Each death test then starts the test program afresh instead of forking it in its present
  // state, so a fault meets newly initialised globals.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // Passes only if the process dies and the message fits; a run that comes back normally is a
    // failure.
    EXPECT_DEATH(RunWithFault(fault.script, fault.at, fault.plant), fault.report);
  }
}

TEST(StandingRules, RightfulEndsPass) {
  struct End {
    const char* script;
    int exitCode;
  };
  // The second script answers the question with F1 and n, stays in the program, then opens it
  // again with a capital A. The third leaves a run after one step and reaches the question by ESC
  // from the menu bar.
  const End ends[] = {{"xaj", 0}, {"xa<f1>nAY", 0}, {"xu <esc><esc>J", 0}, {"<ctrl-c>", 255}};
  for (const End& end : ends) {
    SCOPED_TRACE(end.script);
    CheckedDevice device;
    device.Type(end.script);
    RunResult result = RunProgram(device);
    device.CheckEnd(result);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, end.exitCode);
  }
}

TEST(StandingRules, BytesBecomeKeys) {
  // Eleven bytes make eight keys: 0, 72 and 0, 0 are one key each, and the last 0 is dropped.
  const uint8_t bytes[] = {'a', 0, 72, 3, 13, 27, 32, 0, 0, 0xFF, 0};
  const std::vector<Key> keys = KeysFromBytes(bytes, sizeof bytes);
  const std::vector<std::pair<int, int>> expected = {{'a', 0}, {0, 72},  {3, 46}, {13, 28},
                                                     {27, 1},  {32, 57}, {0, 0},  {0xFF, 0}};
  // An assertion that stops the test, because the loop below indexes both lists by the same
  // number.
  ASSERT_EQ(keys.size(), expected.size()) << "a 0 at the very end has no scan code and goes";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].code, expected[i].first) << i;
    EXPECT_EQ(keys[i].scan, expected[i].second) << i;
  }
}

// Thousands of runs through the menu: every entry runs, some are left by ESC, and the heap
// holds as many blocks at the end as after the first runs.
TEST(Soak, ThousandsOfRunsKeepMemoryFlat) {
  // The entries come in turn, so run 200 lies in the 14th round of 15: each entry has run and the
  // set of entries is full before the first reading.
  constexpr long runs = 2000, settled = 200;
  CheckedDevice device;
  MemoryUse early{};
  std::set<int> entries;
  SoakFigures figures = Soak(device, runs, 7, 10, [&](long run) {
    entries.insert(machine.currentOpcode);
    if (run == settled) early = CurrentMemoryUse();
  });
  const MemoryUse late = CurrentMemoryUse();
  EXPECT_EQ(figures.runs, runs);
  EXPECT_EQ(entries.size(), std::size_t(highestEntry + 1)) << "every entry ran";
  EXPECT_GT(figures.escapes, 0);
  // The fetch is four steps and "TOM" has no others, so an average above four needs runs that went
  // further.
  EXPECT_GT(figures.steps, 4 * runs) << "most runs went on past the fetch";
  // The key queue may hold a block more or less at either moment; nothing else may grow.
  EXPECT_LE(late.liveBlocks - early.liveBlocks, 2);
  // The small allowance is fixed, while a leak of even one block per run would add about 1800
  // blocks between the readings.
  EXPECT_LE(late.liveBytes - early.liveBytes, 4096);
}

// The soak user knows each screen by its texts in the language on show: in English it finds
// the menu bar, the selection, every executor prompt and the quit question's answers too.
TEST(Soak, ReadsTheEnglishScreen) {
  texts = &english;
  CheckedDevice device;
  std::set<int> entries;
  SoakFigures figures =
      Soak(device, 100, 7, 10, [&](long) { entries.insert(machine.currentOpcode); });
  texts = &danish;
  EXPECT_EQ(figures.runs, 100);
  EXPECT_EQ(entries.size(), std::size_t(highestEntry + 1)) << "every entry ran";
}

}  // namespace
