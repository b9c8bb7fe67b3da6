// The standing rules of the running program, checked on the headless device before each key.
#include "checked_device.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/codepage.h"
#include "console/consolestate.h"
#include "console/keys.h"
#include "console/places.h"
#include "display/lamps.h"
#include "machine/machine.h"
#include "machine/microprograms.h"
#include "texts/texts.h"
#include "ui/lastkey.h"
#include "ui/menu.h"

namespace {

// More than this many pauses without a key read means the program no longer waits for the
// user; one micro-step with its clean-up and the next step's animation takes seven.
constexpr int pauseLimit = 16;
// LAR holds this until the program first loads it, so CheckMachine has to accept it beside 4 and
// 8.
constexpr int16_t larStartValue = 110;

}  // namespace

// Compares character codes and ignores colours, so a highlighted label matches as well. With a
// fixed column the caller must choose one from which the text fits on the row.
bool RowShows(int row, int column, std::string_view text) {
  const Cell* cells = screen.cells[row - 1];
  auto at = [&](int first) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (cells[first - 1 + int(i)].code != uint8_t(text[i])) return false;
    return true;
  };
  if (column > 0) return at(column);
  // Tries each start at which the whole text still fits: 10 characters on 80 columns can start at
  // 1 to 71. A text longer than the row is never found.
  for (int first = 1; first + int(text.size()) - 1 <= screenColumns; ++first)
    if (at(first)) return true;
  return false;
}

namespace {

// The value that lamp groups show from the column on, or -1 if a cell is no lamp.
int LampValue(int column, int row, int nibbles) {
  // A nibble takes three columns: its upper two bits in the first, its lower two in the third,
  // whose codes start 8 higher. Offsets 2 and 8 + 1 give 2 << 2 | 1 = 9. Four nibbles reach at
  // most 65535, so -1 cannot be mistaken for a value.
  int value = 0;
  for (int n = 0; n < nibbles; ++n) {
    int high = screen.cells[row - 1][column - 1 + 3 * n].code - firstLampCode;
    int low = screen.cells[row - 1][column + 1 + 3 * n].code - (firstLampCode + 8);
    if (high < 0 || high > 3 || low < 0 || low > 3) return -1;
    value = value << 4 | high << 2 | low;
  }
  return value;
}

// FailCheck aborts, so the first broken rule is the one reported and later checks may rely on
// earlier ones.
void Expect(bool holds, const char* what) {
  if (!holds) FailCheck(what);
}

void CheckScreen() {
  for (const auto& row : screen.cells)
    for (const Cell& cell : row) Expect((cell.attribute & 0x80) == 0, "an attribute has bit 7 set");
  Expect(screen.cursorColumn >= 1 && screen.cursorColumn <= screenColumns &&
             screen.cursorRow >= 1 && screen.cursorRow <= screenRows,
         "the cursor left the screen");
  Expect(1 <= console.windowLeft && console.windowLeft <= console.windowRight &&
             console.windowRight <= screenColumns && 1 <= console.windowTop &&
             console.windowTop <= console.windowBottom && console.windowBottom <= screenRows,
         "the window left the screen");
}

void CheckMachine() {
  Expect(machine.memory[5] == 37 && machine.memory[6] == 38 && machine.memory[7] == 39,
         "cells 5 to 7 lost their start values");
  // Checked before the entry is used to build an instruction word here and to index the tables in
  // CheckAtMenuBar.
  Expect(machine.currentOpcode >= 0 && machine.currentOpcode <= highestEntry,
         "the selected entry is out of range");
  // Selection changes currentOpcode first and cell 4 a moment later, but reads no key in between,
  // so the two must agree whenever a key is asked for.
  Expect(machine.memory[instructionCell] == InstructionWord(machine.currentOpcode),
         "cell 4 does not hold the selected entry's instruction");
  Expect(machine.P == 4 || machine.P == 5 || machine.P == 8, "P holds a value it never takes");
  Expect(machine.LAR == 4 || machine.LAR == 8 || machine.LAR == larStartValue,
         "LAR holds a value it never takes");
  // The executor is recognised by its caption on the screen, so that caption must stand for as
  // long as P may differ from 4.
  Expect(machine.P == instructionCell || ExecutorRunning(), "P is not 4 outside the executor");
  const Menu& menu = menus[1];
  Expect(menu.currentItem >= 1 && menu.currentItem <= menu.itemCount,
         "the menu highlight is out of range");
}

// At the menu bar every action has returned: its windows and rows are given back and the
// panel shows the machine as it is.
void CheckAtMenuBar() {
  Expect(!ExecutorRunning(), "the executor's captions stay at the menu bar");
  Expect(console.windowLeft == 1 && console.windowTop == 1 &&
             console.windowRight == screenColumns && console.windowBottom == screenRows,
         "the window is not the full screen at the menu bar");
  for (int row = 7; row <= 20; ++row)
    for (int column = 43; column <= 54; ++column)
      Expect(screen.cells[row - 1][column - 1].code == uint8_t(busPattern.chars[column - 43]),
             "the bus shows a value at the menu bar");
  struct Shown {
    int column, row, nibbles, value;
  };
  // The casts drop the sign, since LampValue returns plain bits: a register holding -1 shows FFFF,
  // which reads as 65535. P and LAR show two nibbles, hence their 8-bit casts.
  const Shown shown[] = {
      {24, 8, 4, uint16_t(machine.X)},          {24, 9, 4, uint16_t(machine.Y)},
      {24, 11, 4, uint16_t(machine.A)},         {30, 13, 2, uint8_t(machine.P)},
      {24, 15, 4, uint16_t(machine.I)},         {24, 19, 4, uint16_t(machine.ioPort)},
      {62, 8, 4, uint16_t(machine.LDR)},        {68, 19, 2, uint8_t(machine.LAR)},
      {62, 11, 4, uint16_t(machine.memory[4])}, {62, 12, 4, uint16_t(machine.memory[5])},
      {62, 13, 4, uint16_t(machine.memory[6])}, {62, 14, 4, uint16_t(machine.memory[7])},
      {62, 15, 4, uint16_t(machine.memory[8])},
  };
  for (const Shown& s : shown)
    Expect(LampValue(s.column, s.row, s.nibbles) == s.value,
           "the panel does not show what the machine holds");

  // The left column names the selected entry and lists its micro-steps, with no step marked.
  const Microprogram& program = microprograms[machine.currentOpcode];
  const Text name = instructionNames[machine.currentOpcode];
  // The operand follows the name directly, so its column depends on the name's length: after a
  // name of 3 characters it is looked for at column 10.
  Expect(RowShows(9, 7, name) && RowShows(9, 7 + int(name.size()), " 8"),
         "the left column does not name the selected entry");
  for (int i = 1; i <= maxSteps; ++i) {
    const int row = 12 + i;
    // Column 1 is where a step would be marked, so it must be blank for listed steps too.
    bool listed = screen.cells[row - 1][0].code == ' ';
    if (i <= program.stepCount) {
      listed = listed && RowShows(row, 3, microOperationTexts[program.microOp[i - 1]]);
    } else {
      // Rows past the last step must be blank over the whole left column, or a longer program's
      // steps were left behind.
      for (int column = 1; column <= 18; ++column)
        listed = listed && screen.cells[row - 1][column - 1].code == ' ';
    }
    Expect(listed, "the left column does not list the selected entry's micro-steps");
  }
}

}  // namespace

void FailCheck(const std::string& what) {
  // Prints the screen along with the rule, and flushes because abort need not write out what is
  // still buffered.
  std::fprintf(stderr, "standing rule broken: %s\n%s", what.c_str(), ScreenText().c_str());
  std::fflush(stderr);
  std::abort();
}

std::vector<Key> KeysFromBytes(const uint8_t* data, std::size_t size) {
  std::vector<Key> keys;
  keys.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    switch (data[i]) {
      case 0:
        // Takes two bytes at once, so the second is never read as a key of its own: 0, 13, 13
        // gives the extended key with scan code 13 and then one Enter.
        if (i + 1 < size) keys.push_back(ExtendedKey(data[++i]));
        break;
      case 3:
        keys.push_back(ctrlCKey);
        break;
      case 13:
        keys.push_back(enterKey);
        break;
      case 27:
        keys.push_back(escKey);
        break;
      case 32:
        keys.push_back(spaceKey);
        break;
      default:
        keys.push_back({data[i], 0});
    }
  }
  return keys;
}

StreamSetup SetupFromByte(uint8_t header) {
  // Header 0xA6, binary 1010 0110, gives 2 keys per pause, screen type 1 and 10 seconds, so the
  // clock stands at 12:34:10 and 56 hundredths. The seconds run from 0 to 15.
  return {header & 3, uint8_t(header >> 2 & 3), {12, 34, uint8_t(header >> 4), 56}};
}

bool MenuBarShown() {
  // The columns repeat those InitMenus gives the items and must change with them; if they differ,
  // the menu bar is never recognised and its checks silently stop running.
  return RowShows(menuBarRow, 1, texts->menuLabels[0]) &&
         RowShows(menuBarRow, 35, texts->menuLabels[1]) &&
         RowShows(menuBarRow, 75, texts->menuLabels[2]);
}
bool ExecutorRunning() { return RowShows(transferRow, captionColumn, texts->busCaption); }
bool QuitQuestionShown() {
  // The title is centred, so its column depends on the language and the whole row is searched. The
  // answers are the third of the box's four lines, two rows below its top.
  return RowShows(titleRow, 0, texts->quitTitle) &&
         RowShows(messageBoxTop + 2, 0, texts->quitAnswers);
}
bool SelectionShown() { return RowShows(23, 1, texts->currentCaption); }
bool ProgrammingErrorShown() { return RowShows(messageRow, 1, texts->programmingError); }

Key CheckedDevice::ReadKey() {
  // Read before the base class hands out a key, so it is true for the first key alone. The
  // machine's rules wait until then, while the screen's hold at the title too.
  const bool title = keysRead == 0;
  if (checking) {
    ++checks;
    CheckScreen();
    if (!title) {
      CheckMachine();
      if (MenuBarShown()) CheckAtMenuBar();
      // The executor drops what was typed during its animation before it prompts.
      if (ExecutorRunning() && (RowShows(promptRow, promptLeft, texts->spacePrompt) ||
                                RowShows(promptRow, promptLeft, texts->endedPrompt)))
        Expect(waiting == 0, "keys typed during the animation reached the executor's prompt");
    }
  }
  // Taken while the question is still up: CheckEnd needs to know what the last key answered, and
  // by then the goodbye screen has replaced it.
  const bool quitQuestion = !title && QuitQuestionShown();
  Key key = HeadlessDevice::ReadKey();
  lastKey = key;
  titleAtLastKey = title;
  quitQuestionAtLastKey = quitQuestion;
  pausesSinceKey = 0;
  return key;
}

void CheckedDevice::Pause(int ms) {
  // The count rises even with checking off, and a key read sets it back to 0. With a limit of 16,
  // the 17th pause in a row fails.
  if (++pausesSinceKey > pauseLimit && checking)
    FailCheck("the program pauses on without waiting for a key");
  HeadlessDevice::Pause(ms);
}

void CheckedDevice::CheckEnd(const RunResult& result) const {
  // A run that has not ended has no exit code to judge.
  if (!result.ended) return;
  if (result.exitCode == 255) {
    Expect(titleAtLastKey && lastKey.code == 3, "exit 255 other than by Ctrl-C at the title");
    return;
  }
  Expect(result.exitCode == 0, "the program ended with an unknown exit code");
  // These letters mirror the yes keys of the quit dialog; a letter added there has to be added
  // here, or a proper exit is reported as broken.
  const uint8_t c = lastKey.code;
  Expect(quitQuestionAtLastKey && (c == 'j' || c == 'J' || c == 'y' || c == 'Y'),
         "exit 0 other than by a yes answer to the quit question");
  Expect(screen.cursorShape != cursorHidden, "the program ended with the cursor hidden");
  for (bool redefined : screen.redefined)
    Expect(!redefined, "the program ended with a glyph changed");
}

RunResult RunCheckedBytes(const uint8_t* data, std::size_t size) {
  // Empty input counts as header 0: no keys during pauses, screen type 0, seconds 0 and no keys at
  // all.
  const StreamSetup setup = SetupFromByte(size > 0 ? data[0] : 0);
  CheckedDevice device(setup.screenType);
  device.keysPerPause = setup.keysPerPause;
  device.timeOfDay = setup.timeOfDay;
  device.recordPauses = false;
  if (size > 0) {
    // The header byte is not a key, so the keys start at the second byte; input of one byte gives
    // an empty list.
    std::vector<Key> keys = KeysFromBytes(data + 1, size - 1);
    device.keys.assign(keys.begin(), keys.end());
  }
  RunResult result = RunProgram(device);
  // Rules broken during the run abort inside it, so this judges only how it ended.
  device.CheckEnd(result);
  return result;
}
