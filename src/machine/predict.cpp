// The predict mode: the questions with their choices, the answers, the verdicts and the tallies.
#include "machine/predict.h"

#include <cstring>
#include <initializer_list>

#include "console/journal.h"
#include "console/places.h"
#include "display/colours.h"
#include "machine/arithmetic.h"
#include "machine/effects.h"
#include "texts/texts.h"

bool predictMode = false;
Predictions predictions;

namespace {
// Bits of AnsweredKey, one a journal key.
uint64_t answeredKeys[(journalCapacity + 63) / 64];
}  // namespace

namespace {

constexpr int rowWidth = screenColumns;
// The status rows, which a run leaves free: the menu bar's row holds the choices, the message
// line the verdict.
constexpr int questionRow = firstStatusRow, choicesRow = menuBarRow, verdictRow = messageRow;
constexpr Text choiceGap = "   ", tallyGap = "   ";

// The three wrong choices, in the order offered: each value that is neither the right one nor
// one already taken.
struct WrongChoices {
  int32_t right;
  int32_t values[choiceCount - 1];
  int count = 0;

  void Offer(int32_t value) {
    if (count == choiceCount - 1 || value == right) return;
    for (int i = 0; i < count; ++i)
      if (values[i] == value) return;
    values[count++] = value;
  }
};

// Of the two cells the machine addresses, the one that is not selected.
int16_t OtherCell(int16_t cell) { return cell == instructionCell ? operandCell : instructionCell; }

constexpr Register allRegisters[] = {Register::X, Register::Y,      Register::A,   Register::P,
                                     Register::I, Register::ioPort, Register::LDR, Register::LAR};

// What a student may take for the result of a bus transfer into the receiver: the register
// unchanged (as if the value went the other way), the bus value before the remainder that P and
// LAR keep, and the memory's address for its data or its data for the address.
void OfferForTransfer(Machine before, int16_t sender, Register r, const Machine& after,
                      WrongChoices& wrong) {
  wrong.Offer(RegisterValue(before, r));
  wrong.Offer(after.bus);
  if (r == Register::LAR)
    wrong.Offer(before.LDR);
  else if (r == Register::LDR || SenderRegister(sender) == Register::LDR)
    wrong.Offer(before.LAR);
}

// The three ALU pulses other than this one, each run on its own copy; a division by zero has no
// result to offer.
void OfferOtherOperations(const Machine& before, int16_t pulse, WrongChoices& wrong) {
  for (int16_t other = 4; other <= 7; ++other) {
    if (other == pulse || DividesByZero(before, other)) continue;
    Machine result = before;
    PulseOn(result, other);
    wrong.Offer(result.A);
  }
}

// Whatever else the screen shows, then numbers near the right one, until three are found.
void OfferTheRest(const Machine& before, WrongChoices& wrong) {
  Machine shown = before;
  for (Register r : allRegisters) wrong.Offer(RegisterValue(shown, r));
  for (int cell = firstCell; cell <= lastCell; ++cell) wrong.Offer(before.memory[cell]);
  const int32_t near = wrong.right == errorValue ? 0 : wrong.right;
  for (int32_t d = 1; wrong.count < choiceCount - 1; ++d) {
    wrong.Offer(Wrap16(near + d));
    wrong.Offer(Wrap16(near - d));
  }
}

uint32_t Mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Appends the pattern with each % replaced by the next of the parts.
template <std::size_t N>
void Fill(FixedText<N>& out, Text pattern, std::initializer_list<Text> parts) {
  const Text* part = parts.begin();
  for (char c : pattern) {
    if (c == '%' && part != parts.end())
      out.Append(*part++);
    else
      out.Append(Text(&c, 1));
  }
}

using Word = ChoiceWord;

Word Number(int32_t value) {
  char digits[12];
  int count = 0;
  const bool negative = value < 0;
  int64_t rest = negative ? -int64_t(value) : value;
  do {
    digits[count++] = char('0' + rest % 10);
    rest /= 10;
  } while (rest > 0);
  Word word;
  if (negative) word.Append("-");
  while (count > 0) word.Append(Text(&digits[--count], 1));
  return word;
}

// What the question asks about, as the screen names it.
Word Name(const Question& question) {
  Word name;
  if (question.isCell) {
    Fill(name, texts->cellName, {Number(question.cell)});
    return name;
  }
  switch (question.reg) {
    case Register::ioPort:
      name.Append(texts->ioPortLabel);
      break;
    case Register::LDR:
      name.Append(texts->memoryDataLabel);
      break;
    case Register::LAR:
      name.Append(texts->memoryAddressLabel);
      break;
    default:
      name.Append("XYAPI"[int(question.reg)]);
  }
  return name;
}

void WriteRow(int row, Text text, uint8_t fg) {
  MoveCursor(1, row);
  SetColours(colours.normalFg, colours.normalBg);
  ClearToLineEnd();
  SetColours(fg, colours.normalBg);
  WriteText(Cut(text, rowWidth));
  RestoreColours();
}

void Count(Tally& tally, bool answered, bool right) {
  ++tally.asked;
  tally.answered += answered;
  tally.right += right;
}

}  // namespace

ChoiceWord ChoiceText(int32_t value) {
  if (value != errorValue) return Number(value);
  ChoiceWord word;
  word.Append(texts->errorWord);
  return word;
}

void InitPredictions() {
  predictions = {};
  predictions.answer = noAnswer;
  std::memset(answeredKeys, 0, sizeof answeredKeys);
}

bool AnsweredKey(int index) {
  return index >= 0 && index < journalCapacity && (answeredKeys[index / 64] >> (index % 64) & 1);
}

bool MakeQuestion(const Machine& before, const Microprogram& program, int step, int rightIndex,
                  Question& question) {
  const int16_t sender = program.sender[step - 1], receiver = program.receiver[step - 1];
  const int16_t pulse = program.pulse[step - 1];
  Machine after = before;
  question = {};
  WrongChoices wrong{};
  if (sender != 0) {
    PutOnBus(after, sender);
    LoadFromBus(after, receiver);
    question.reg = ReceiverRegister(receiver);
    wrong.right = RegisterValue(after, question.reg);
    OfferForTransfer(before, sender, question.reg, after, wrong);
  } else if (pulse == 1) {  // memory read: the address for the data, the other cell, LDR as it is
    PulseOn(after, pulse);
    question.reg = Register::LDR;
    wrong.right = after.LDR;
    wrong.Offer(before.LAR);
    wrong.Offer(before.memory[OtherCell(before.LAR)]);
    wrong.Offer(before.LDR);
  } else if (pulse == 2) {  // memory write: the cell as it is, the address, the other cell
    PulseOn(after, pulse);
    question.isCell = true;
    question.cell = before.LAR;
    wrong.right = after.memory[before.LAR];
    wrong.Offer(before.memory[before.LAR]);
    wrong.Offer(before.LAR);
    wrong.Offer(before.memory[OtherCell(before.LAR)]);
  } else if (pulse == 3) {  // count P: P as it is, the instruction's address, a count of two
    PulseOn(after, pulse);
    question.reg = Register::P;
    wrong.right = after.P;
    wrong.Offer(before.P);
    wrong.Offer(ByteOf(before.I));
    wrong.Offer(Add16(before.P, 2));
  } else if (pulse >= 4 && pulse <= 7) {  // the ALU: the other operations, A as it is
    question.reg = Register::A;
    if (DividesByZero(before, pulse)) {
      wrong.right = errorValue;
    } else {
      PulseOn(after, pulse);
      wrong.right = after.A;
    }
    OfferOtherOperations(before, pulse, wrong);
    wrong.Offer(before.A);
    if (wrong.right == errorValue) {
      PulseOn(after, pulse);  // what A is left with after the error
      wrong.Offer(after.A);
    }
  } else {
    return false;  // the I/O-port's read, its write, stop, and the jumps not taken
  }
  OfferTheRest(before, wrong);

  question.right = rightIndex;
  for (int i = 0, w = 0; i < choiceCount; ++i)
    question.choices[i] = i == rightIndex ? wrong.right : wrong.values[w++];
  return true;
}

// Not from the random generator, whose draws would then change the number IND reads and the
// jumps' A; not from the journal's length either, which a link without the typed-ahead keys
// does not reproduce. The seed time, the run and the step are the same in every replay.
int RightIndex(int run, int step) {
  const TimeOfDay t = journal.seedTime;
  uint32_t h = Mix(uint32_t(t.hours) << 24 | uint32_t(t.minutes) << 16 | uint32_t(t.seconds) << 8 |
                   t.hundredths);
  h = Mix(h ^ uint32_t(run) * 0x9E3779B9u);
  h = Mix(h ^ uint32_t(step));
  return int(h % choiceCount);
}

PredictLine QuestionLine(const Question& question) {
  PredictLine line;
  Fill(line, texts->predictQuestion, {Name(question)});
  return line;
}

PredictLine ChoicesLine(const Question& question, int (&first)[choiceCount],
                        int (&last)[choiceCount]) {
  PredictLine line;
  for (int i = 0; i < choiceCount; ++i) {
    if (i > 0) line.Append(choiceGap);
    first[i] = int(line.length) + 1;
    const char key = char('1' + i);
    line.Append(Text(&key, 1));
    line.Append(": ");
    line.Append(ChoiceText(question.choices[i]));
    last[i] = int(line.length);
  }
  return line;
}

PredictLine VerdictLine(bool lastStep) {
  PredictLine line;
  if (predictions.asked) {
    const Question& question = predictions.question;
    const bool skipped = predictions.answer == noAnswer;
    if (predictions.answer == question.right)
      line.Append(texts->rightVerdict);
    else if (question.choices[question.right] == errorValue)
      line.Append(skipped ? texts->skippedError : texts->wrongError);
    else
      Fill(line, skipped ? texts->skippedVerdict : texts->wrongVerdict,
           {Name(question), ChoiceText(question.choices[question.right])});
  }
  if (lastStep) {
    if (line.length > 0) line.Append(tallyGap);
    Fill(line, texts->tally, {Number(predictions.run.right), Number(predictions.run.answered)});
  }
  return line;
}

void StartPredictions(const Microprogram& program) {
  if (!predictMode) return;
  ++predictions.runs;
  predictions.run = {};
  predictions.asked = false;
  predictions.runEnded = false;
  AskBeforeStep(program, 1);
}

void AskBeforeStep(const Microprogram& program, int step) {
  if (!predictMode) return;
  Question& question = predictions.question;
  predictions.questionStands =
      MakeQuestion(machine, program, step, RightIndex(predictions.runs, step), question);
  if (!predictions.questionStands) {
    WriteRow(questionRow, "", colours.normalFg);
    WriteRow(choicesRow, "", colours.normalFg);
    return;
  }
  int first[choiceCount], last[choiceCount];
  WriteRow(questionRow, QuestionLine(question), colours.captionFg);
  WriteRow(choicesRow, ChoicesLine(question, first, last), colours.normalFg);
}

bool IsAnswer(uint8_t key) {
  return predictMode && predictions.questionStands && key >= '1' && key < '1' + choiceCount;
}

void TakeAnswer(uint8_t key) {
  if (!predictMode) return;
  WriteRow(verdictRow, "", colours.normalFg);  // the last step's verdict goes
  predictions.asked = predictions.questionStands;
  predictions.answer = IsAnswer(key) ? key - '1' : noAnswer;
  predictions.questionStands = false;
  if (!predictions.asked || predictions.answer == noAnswer) return;
  // The key just read is the journal's last, unless the journal has stopped recording.
  if (const int index = journal.length - 1; !journal.stopped && index >= 0)
    answeredKeys[index / 64] |= uint64_t(1) << (index % 64);
  // The answer taken stands out among the choices while the step runs.
  int first[choiceCount], last[choiceCount];
  const PredictLine line = ChoicesLine(predictions.question, first, last);
  const int k = predictions.answer;
  if (last[k] > rowWidth) return;
  MoveCursor(first[k], choicesRow);
  SetColours(colours.normalBg, colours.normalFg);
  WriteText(Text(line).substr(std::size_t(first[k] - 1), std::size_t(last[k] - first[k] + 1)));
  RestoreColours();
}

void MarkAnswer(bool lastStep) {
  if (!predictMode) return;
  if (predictions.asked) {
    const bool answered = predictions.answer != noAnswer;
    const bool right = predictions.answer == predictions.question.right;
    Count(predictions.run, answered, right);
    Count(predictions.session, answered, right);
  }
  if (lastStep) {
    predictions.runEnded = true;
    predictions.finished[machine.currentOpcode] = true;
  }
  WriteRow(verdictRow, VerdictLine(lastStep), colours.activeFg);
}

void EndPredictions() {
  if (!predictMode) return;
  predictions.questionStands = false;
  predictions.runEnded = false;
  for (int row = questionRow; row <= verdictRow; ++row) WriteRow(row, "", colours.normalFg);
}
