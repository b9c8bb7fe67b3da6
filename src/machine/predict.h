// The predict mode: before a micro-step that changes a register or a cell, the student guesses
// what it will hold, from four choices on rows 2 to 4 above the panel.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "display/text.h"
#include "machine/machine.h"
#include "machine/microprograms.h"

// The mode, chosen by a device's main before the program entry runs (--predict) and kept across
// its restarts. Off, the executor is exactly as ever: none of the calls below writes anything.
extern bool predictMode;

inline constexpr int choiceCount = 4;
// The choice that stands for the division by zero's error; no register holds it.
inline constexpr int32_t errorValue = INT32_MIN;
inline constexpr int noAnswer = -1;  // the space bar skipped the question

// What a step will change and four values it could hold: the right one and three wrong ones
// that students take for it.
struct Question {
  bool isCell;   // a memory cell changes, else a register
  Register reg;  // the register
  int16_t cell;  // the cell's number
  int32_t choices[choiceCount];
  int right;  // the index of the right choice
};

struct Tally {
  int asked, answered, right;
};

// The mode's state at every prompt, plain data that a device may read (the page shows its
// tally and, while a question stands, the answers as keys to tap).
struct Predictions {
  bool questionStands;  // a question waits at this prompt: 1 to 4 answer it, space skips it
  bool asked;           // the step now running, or last run, had the question
  Question question;
  int answer;     // the choice taken, 0 to 3, or noAnswer
  int runs;       // the executor's runs since the program started, the current one included
  Tally run;      // of the current (or last) run
  Tally session;  // since the program started
  bool runEnded;  // the current run has had its last step: "Ordre slut" stands
  bool finished[entryCount];  // the entries whose run has had its last step since the start
};
extern Predictions predictions;

// The program starts: no run, nothing asked. Called first at every start, so that a restart
// counts again from its replayed keys.
void InitPredictions();

// The question for the step (1-based) of the program from the machine before it, with the right
// choice at rightIndex; false for a step whose effect comes from outside or changes nothing.
// The right value is the step's own effect, run on a copy of the machine.
bool MakeQuestion(const Machine& before, const Microprogram& program, int step, int rightIndex,
                  Question& question);
// Where the right choice of the run's step stands, 0 to 3: from the time of day the run seeded
// from, so that a replay and a link ask the same, and varying from step to step.
int RightIndex(int run, int step);

// Whether the journal's key of that index answered a question (rather than skipping one or
// starting a step where none stood): a device that gives the moment again without the mode
// puts the space bar in its place.
bool AnsweredKey(int index);

// The texts of the three rows, as the executor writes them; longer than a row only if a
// language's texts are too long for it.
using PredictLine = FixedText<2 * 80>;
PredictLine QuestionLine(const Question& question);
// The choices, each as "1: 520", with the columns (1-based) each begins and ends in.
PredictLine ChoicesLine(const Question& question, int (&first)[choiceCount],
                        int (&last)[choiceCount]);
// One choice's value as the choices show it: "520", "fejl".
using ChoiceWord = FixedText<24>;
ChoiceWord ChoiceText(int32_t value);
// The verdict on the step just run, if it had a question, and after the last step the run's
// tally.
PredictLine VerdictLine(bool lastStep);

// The executor's calls, at the points the mode needs; without the mode none does anything.
// A run begins: its tally is empty, and the first step's question is asked.
void StartPredictions(const Microprogram& program);
// The question for the step (rows 2 and 3), or the rows cleared for a step without one.
void AskBeforeStep(const Microprogram& program, int step);
// The key answers the standing question.
bool IsAnswer(uint8_t key);
// The key that starts the step: an answer, marked among the choices, or the space bar.
void TakeAnswer(uint8_t key);
// The step's animation has ended: its verdict on row 4, and after the last step the tally.
void MarkAnswer(bool lastStep);
// The run has ended: rows 2 to 4 are cleared.
void EndPredictions();
