// Instruction selection: every arrow stores the entry in cell 4 and rewrites the left column.
#include "ui/select.h"

#include "console/characters.h"
#include "console/keys.h"
#include "console/places.h"
#include "display/colours.h"
#include "display/random.h"
#include "display/registers.h"
#include "display/screenhelpers.h"
#include "machine/machine.h"
#include "machine/microprograms.h"
#include "texts/texts.h"
#include "ui/lastkey.h"
#include "ui/menu.h"
#include "ui/status.h"

namespace {

constexpr char dividerUp = char(cp::doubleTeeUp), dividerCross = char(cp::doubleCross);
constexpr char dividerVertical = char(cp::doubleVertical);
constexpr Text eighteenBlanks = "                  ";

// Entries 11 to 14 are the conditional jumps; entry - 11 indexes their suffixes and condition
// lines, so entry 13 uses index 2.
bool IsConditional(int16_t entry) { return entry >= 11; }

void ShowCurrentName() {
  MoveCursor(15, 23);
  ClearToLineEnd();
  WriteText(instructionNames[machine.currentOpcode]);
  if (IsConditional(machine.currentOpcode))
    WriteText(texts->conditionSuffixes[machine.currentOpcode - 11]);
}

// A value of A that makes the entry's jump condition hold as the entry says.
int16_t ConditionValue(int16_t entry) {
  // Entry 11 gets zero, 12 a positive number, 13 a negative one, and 14 a number that is zero or
  // more.
  switch (entry) {
    case 11:
      return 0;
    case 12:
      return RandomBetween(1, 64);
    case 13:
      return RandomBetween(-63, -1);
    default:
      return RandomBetween(0, 64);
  }
}

void StoreAndShowEntry() {
  const int16_t entry = machine.currentOpcode;
  // The word goes into memory before the cells are shown, so that the panel displays the new
  // instruction.
  machine.memory[instructionCell] = InstructionWord(entry);
  ShowMemoryCells();
  // Blanks the 18 columns of row 6 first, so that a shorter condition line leaves no tail of the
  // previous one.
  WriteAt(1, 6, eighteenBlanks);
  SetDefaultColours(colours.captionFg, colours.normalBg);
  WriteInstructionLine(" 8   ");
  if (IsConditional(entry)) {
    // A changes for the conditional entries alone; with the others it keeps its value.
    machine.A = ConditionValue(entry);
    ShowRegister(Register::A);
    WriteAt(1, 6, texts->conditionLines[entry - 11]);
  } else {
    WriteAt(1, 6, eighteenBlanks);
  }
  SetDefaultColours(colours.normalFg, colours.normalBg);
  const Microprogram& program = microprograms[entry];
  // The window ends at column 18 so that ClearToLineEnd stops short of the panel. Positions count
  // from its corner: step 1 at (3, 1) is row 13 of the screen.
  SetWindow(1, 13, 18, 21);
  for (int i = 1; i <= maxSteps; ++i) {
    MoveCursor(3, i);
    ClearToLineEnd();
    // Steps past stepCount are still cleared, which removes the rest of a longer program shown
    // before.
    if (i <= program.stepCount) WriteText(microOperationTexts[program.microOp[i - 1]]);
  }
  FullScreen();
}

}  // namespace

void SelectInstruction() {
  ClearMenuBar();
  // Rows 23 to 25 lose their divider during the selection, so the crossing on row 22 becomes a
  // piece with no lower arm.
  WriteAt(dividerColumn, 22, Text(&dividerUp, 1));
  MoveCursor(1, 23);
  ClearToLineEnd();
  WriteText(texts->currentCaption);
  MoveCursor(1, 24);
  InverseColours();
  ClearToLineEnd();
  const char keyHint[] = {char(cp::upArrow), char(cp::downArrow)};
  WriteAt(1, 24, Text(keyHint, 2));
  WriteText(texts->arrowsHint);
  WriteRightAligned(24, texts->escapeHint);
  RestoreColours();
  MoveCursor(1, 25);
  ClearToLineEnd();

  do {
    // At the top of the loop this shows the current entry before the first key and again after
    // each change.
    ShowCurrentName();
    bool extended;
    lastKey = ReadWholeKey(keepScanCode, &extended);
    if (extended) {
      if (lastKey == scan::up)
        machine.currentOpcode =
            machine.currentOpcode == 0 ? highestEntry : int16_t(machine.currentOpcode - 1);
      else if (lastKey == scan::down)
        machine.currentOpcode =
            machine.currentOpcode == highestEntry ? 0 : int16_t(machine.currentOpcode + 1);
      else
        Beep();
      StoreAndShowEntry();
    } else if (lastKey != cp::escape) {
      // Enter lands here too: the entry was already stored when an arrow chose it, so ESC just
      // leaves and undoes nothing.
      Beep();
    }
  } while (lastKey != cp::escape);

  SetWindow(1, firstLowerRow, screenColumns, lastLowerRow);
  ClearWindow();
  // The divider is placed by screen coordinates, so the full window has to be back first.
  FullScreen();
  WriteAt(dividerColumn, 22, Text(&dividerCross, 1));
  for (int row = firstLowerRow; row <= lastLowerRow; ++row)
    WriteAt(dividerColumn, row, Text(&dividerVertical, 1));
  // Highlights the execute item, so that Enter at the menu bar runs the instruction just chosen.
  menus[currentMenu].currentItem = 2;
}
