// The micro-step executor: each step's arrows, bus value, pulse sign, effect and explanation.
#include "machine/executor.h"

#include "console/characters.h"
#include "console/journal.h"
#include "console/places.h"
#include "display/colours.h"
#include "display/random.h"
#include "display/registers.h"
#include "display/screenhelpers.h"
#include "machine/effects.h"
#include "machine/machine.h"
#include "machine/microprograms.h"
#include "machine/predict.h"
#include "texts/texts.h"
#include "ui/lastkey.h"
#include "ui/status.h"

namespace {

constexpr Text sixBlanks = "      ";

// The receiver loads the bus value, P and LAR its remainder modulo 256, and shows it.
void Receive(int16_t receiver) {
  LoadFromBus(machine, receiver);
  ShowRegister(ReceiverRegister(receiver));
}

void PulseEffect(int16_t pulse) {
  switch (pulse) {
    case 1:
      PulseOn(machine, pulse);
      ShowRegister(Register::LDR);
      break;
    case 2:
      PulseOn(machine, pulse);
      ShowMemoryCells();
      break;
    case 3:
      PulseOn(machine, pulse);
      ShowRegister(Register::P);
      break;
    case 4:  // the ALU's four pulses: add, sub, mult and div of X and Y into A
    case 5:
    case 6:
    case 7:
      if (DividesByZero(machine, pulse)) ProgrammingError(texts->divideByZero);
      PulseOn(machine, pulse);
      ShowRegister(Register::A);
      break;
    case 8: {
      // Drawn also where the run was given its input, so that every later draw (a jump's A) is
      // the one the same keys and seed time give without it.
      const int16_t drawn = RandomBetween(1, 256);
      const StartNumbers& given = journal.numbers;
      machine.ioPort = given.hasInput ? given.input : drawn;
      ShowRegister(Register::ioPort);
      break;
    }
  }
}

// Reads keys until space or ESC, or an answer while a question stands; an extended key counts
// as none of them.
uint8_t WaitForSpaceOrEscape() {
  do {
    lastKey = ReadWholeKey('z');  // an extended key counts as the letter z
  } while (lastKey != cp::space && lastKey != cp::escape && !IsAnswer(lastKey));
  return lastKey;
}

void DiscardTypeAhead() {
  while (KeyWaiting()) lastKey = ReadWholeKey(keepScanCode);
}

void ShowTransfer(const BusTransfer& S, const BusTransfer& R, int16_t sender) {
  WriteAt(S.column, S.row + 6, S.arrow);
  SetDefaultColours(colours.activeFg, colours.normalBg);
  WriteAt(37, transferRow, S.description);
  PutOnBus(machine, sender);
  int column = CursorColumn();
  Pause(stepPause);
  ShowBusValue();
  Pause(stepPause);
  MoveCursor(column, transferRow);
  WriteText(", ");
  WriteText(R.description);
  SetDefaultColours(colours.activeFg, colours.panelBg);
  WriteAt(R.column, R.row + 6, R.arrow);
  Pause(stepPause);
}

void ShowPulse(const ControlPulse& C) {
  WriteAt(C.column, C.row + 6, C.arrowLine);
  WriteAt(C.column, C.row + 7, C.stemLine);
  WriteAt(C.column, C.row + 8, C.label);
  SetDefaultColours(colours.activeFg, colours.normalBg);
  WriteAt(37, pulseRow, C.description);
  Pause(stepPause);
}

// Carries out step i (1-based) and its prompt; true when the run is over.
bool MicroStep(const Microprogram& program, int i) {
  const int16_t sender = program.sender[i - 1], receiver = program.receiver[i - 1];
  const int16_t pulse = program.pulse[i - 1];
  const BusTransfer &S = busSenders[sender], &R = busReceivers[receiver];
  const ControlPulse& C = controlPulses[pulse];

  SetDefaultColours(colours.normalFg, colours.normalBg);
  WriteAt(1, 12 + i, ">");
  SetDefaultColours(colours.activeFg, colours.panelBg);
  if (sender != 0) {
    ShowTransfer(S, R, sender);
    Receive(receiver);
  }
  if (pulse != 0) {
    ShowPulse(C);
    PulseEffect(pulse);
  }
  Pause(explanationPause);
  SetDefaultColours(colours.activeFg, colours.normalBg);
  WriteAt(37, explanationRow, explanations[program.explanation[i - 1]]);
  MarkAnswer(i == program.stepCount);
  if (i < program.stepCount) AskBeforeStep(program, i + 1);
  DiscardTypeAhead();

  bool done;
  if (i == program.stepCount) {
    ShowStepPrompt("ESC");
    done = true;
    WaitForEscape();
  } else {
    ShowStepPrompt(texts->nextPrompt);
    done = WaitForSpaceOrEscape() == cp::escape;
    if (!done) TakeAnswer(lastKey);
  }

  ShowStepPrompt("");
  ClearBusValue();
  if (!done) Pause(erasePause);
  SetColours(colours.panelFg, colours.panelBg);
  if (sender != 0) {
    WriteAt(S.column, S.row + 6, sixBlanks);
    WriteAt(R.column, R.row + 6, sixBlanks);
  }
  if (pulse != 0)
    for (int j = 0; j < 3; ++j) WriteAt(C.column, C.row + 6 + j, sixBlanks);
  SetDefaultColours(colours.normalFg, colours.normalBg);
  WriteAt(1, 12 + i, " ");
  for (int row = transferRow; row <= explanationRow; ++row) {
    MoveCursor(37, row);
    ClearToLineEnd();
  }
  if (!done) Pause(stepPause);
  return done;
}

}  // namespace

void ShowStepPrompt(Text text) {
  SetColours(colours.normalFg, colours.normalBg);
  if (text.empty()) {
    SetWindow(promptLeft, promptRow, promptRight, lastLowerRow);
    ClearWindow();
    FullScreen();
  } else if (text == "ESC") {
    WriteAt(promptLeft, promptRow, texts->endedPrompt);
    WriteAt(promptLeft, promptSecondRow, texts->escapePrompt);
  } else {
    WriteAt(promptLeft, promptRow, texts->spacePrompt);
    WriteAt(promptLeft, promptSecondRow, text);
  }
  RestoreColours();
}

void WaitForEscape() {
  do {
    lastKey = ReadWholeKey(keepScanCode);
  } while (lastKey != cp::escape);
}

void ExecuteInstruction() {
  const Microprogram& program = microprograms[machine.currentOpcode];
  ClearMenuBar();
  SetColours(colours.captionFg, colours.captionBg);
  WriteAt(captionColumn, transferRow, texts->busCaption);
  WriteAt(captionColumn, pulseRow, texts->otherCaption);
  WriteAt(captionColumn, explanationRow, texts->explanationCaption);
  ShowStepPrompt(texts->startPrompt);
  StartPredictions(program);
  if (WaitForSpaceOrEscape() != cp::escape) {
    TakeAnswer(lastKey);
    ShowStepPrompt("");
    for (int i = 1; !MicroStep(program, i); ++i) {
    }
  }
  ShowStepPrompt("");
  machine.P = instructionCell;
  ShowRegister(Register::P);
  SetWindow(dividerColumn + 1, firstLowerRow, screenColumns, lastLowerRow);
  ClearWindow();
  FullScreen();
  EndPredictions();
}
