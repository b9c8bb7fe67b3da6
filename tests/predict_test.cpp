// The predict mode: every question against the step it asks about, from random machine states and
// with random answers, the run beside the same run without the mode, and the mode's own cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "console/codepage.h"
#include "console/journal.h"
#include "console/journaldevice.h"
#include "console/keys.h"
#include "display/registers.h"
#include "machine/executor.h"
#include "machine/machine.h"
#include "machine/microprograms.h"
#include "machine/predict.h"
#include "platform/stepback.h"
#include "scenario.h"
#include "texts/texts.h"

namespace {

// What the program showed and held whenever it asked for a key, and the key it was given.
struct Moment {
  Machine machine;
  Predictions predictions;
  bool atPrompt;     // one of the executor's own prompts, not the programming error's
  bool finalPrompt;  // "Ordre slut"
  int nextStep;      // at a prompt before a step: that step
  Cell cells[screenRows][screenColumns];
  Key key;
};

struct Recorded {
  std::vector<Moment> moments;
  std::vector<HeadlessDevice::PauseRecord> pauses;
  int bells = 0;
};

// The step the prompt on show starts: the one after the step marked in the left column.
int NextStep() {
  for (int step = 1; step <= maxSteps; ++step)
    if (CellAt(1, 12 + step).code == '>') return step + 1;
  return 1;
}

std::string Row(int row) { return RowText(row); }
// A row of a moment as code page 865 codes, as the texts' tables hold them.
std::string RowCodes(const Moment& m, int row) {
  std::string codes;
  for (const Cell& cell : m.cells[row - 1]) codes += char(cell.code);
  return codes;
}

bool SameMachine(const Machine& a, const Machine& b) {
  return a.X == b.X && a.Y == b.Y && a.A == b.A && a.P == b.P && a.I == b.I &&
         a.ioPort == b.ioPort && a.LDR == b.LDR && a.LAR == b.LAR && a.bus == b.bus &&
         a.busIsByte == b.busIsByte && a.currentOpcode == b.currentOpcode &&
         std::memcmp(a.memory, b.memory, sizeof a.memory) == 0;
}

// A 16-bit value, now and then one of the edges or a small one, so that the choices' sources
// often coincide.
int16_t RandomValue(std::mt19937& random) {
  static constexpr int16_t edges[] = {0, 1, -1, 2, 4, 8, 255, 256, 32767, -32768, -7};
  switch (random() % 4) {
    case 0:
      return edges[random() % std::size(edges)];
    case 1:
      return int16_t(random() % 3);
    default:
      return int16_t(random());
  }
}

// Any values, as far as a run can find them: P is 4 at every start and cell 4 holds the entry's
// word (a run reads LAR and I only after setting them from those).
Machine RandomMachine(std::mt19937& random, int16_t entry) {
  Machine m{};
  for (int16_t* field : {&m.X, &m.Y, &m.A, &m.I, &m.ioPort, &m.LDR, &m.LAR, &m.bus})
    *field = RandomValue(random);
  for (int cell = firstCell + 1; cell <= lastCell; ++cell) m.memory[cell] = RandomValue(random);
  if (random() % 4 == 0) m.memory[operandCell] = 0;  // the ALU's Y, for the division by 0
  m.memory[instructionCell] = InstructionWord(entry);
  m.P = instructionCell;
  m.currentOpcode = entry;
  return m;
}

void ShowMachine() {
  for (Register r : {Register::X, Register::Y, Register::A, Register::P, Register::I,
                     Register::ioPort, Register::LDR, Register::LAR})
    ShowRegister(r);
  ShowMemoryCells();
  InstructionListing();
}

// The program brought to the menu, then the executor run from a given machine with keys that
// a chooser gives one at a time, as the program asks.
class PredictRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    predictMode = false;
    device.Type("x");
    RunProgram(device);
  }
  void TearDown() override { predictMode = false; }

  // chooseKey sees the moment so far and says the key.
  Recorded Execute(const Machine& start, bool mode,
                   const std::function<Key(const Moment&)>& chooseKey) {
    predictMode = mode;
    machine = start;
    ShowMachine();
    Recorded run;
    device.pauses.clear();
    device.bells = 0;
    const int keysBefore = device.keysRead;
    device.beforeKey = [&] {
      Moment m;
      m.machine = machine;
      m.predictions = predictions;
      m.atPrompt = AtExecutorPrompt(screen);
      m.finalPrompt = m.atPrompt && RowText(23, 1, 10) == "Ordre slut";
      m.nextStep = NextStep();
      std::memcpy(m.cells, screen.cells, sizeof m.cells);
      m.key = chooseKey(m);
      run.moments.push_back(m);
      device.keys.push_back(m.key);
    };
    const RunResult result = Continue(device, "", ExecuteInstruction);
    device.beforeKey = nullptr;
    EXPECT_EQ(result.exitCode, -2) << "the run did not return";
    for (HeadlessDevice::PauseRecord pause : device.pauses) {
      pause.keysRead -= keysBefore;
      run.pauses.push_back(pause);
    }
    run.bells = device.bells;
    return run;
  }

  HeadlessDevice device;
};

Key Plain(uint8_t code) { return {code, 0}; }
const Key space = Plain(' '), escape{cp::escape, 1};

// A restless student: answers most questions, skips some, presses keys that mean nothing now
// and then, ends a run early now and then.
Key RandomKey(std::mt19937& random, const Moment& m) {
  const int dice = int(random() % 100);
  if (!m.atPrompt)  // the programming error's prompt takes any key
    return dice < 50 ? Plain(uint8_t('1' + random() % 4)) : dice < 75 ? space : Key{0, 80};
  if (m.finalPrompt) return dice < 20 ? Plain(uint8_t('1' + random() % 4)) : escape;
  if (dice < 3) return escape;
  if (dice < 8) return dice < 6 ? Plain(uint8_t("059x"[random() % 4])) : Key{0, uint8_t('2')};
  if (dice < 80) return Plain(uint8_t('1' + random() % 4));  // without a question: ignored
  return space;
}

int16_t Value(const Machine& m, const Question& q) {
  Machine copy = m;
  return q.isCell ? copy.memory[q.cell] : RegisterValue(copy, q.reg);
}

// Everything but the question's target (and the bus, which a transfer sets) is as it was.
bool OnlyTargetChanged(Machine before, Machine after, const Question& q) {
  if (q.isCell)
    after.memory[q.cell] = before.memory[q.cell];
  else
    RegisterValue(after, q.reg) = RegisterValue(before, q.reg);
  after.bus = before.bus, after.busIsByte = before.busIsByte;
  return SameMachine(before, after);
}

bool Asks(const Microprogram& program, int step) {
  const int16_t pulse = program.pulse[step - 1];
  return program.sender[step - 1] != 0 || (pulse >= 1 && pulse <= 7);
}

std::string Tally(int right, int answered) {
  return std::to_string(right) + " af " + std::to_string(answered) + " rigtige";
}

// At every question of every run: the right choice is what the step leaves in what it asks
// about, the step changes nothing else, the four choices differ, the verdict is right exactly
// when the answer is, and the tallies count them; steps without a question are those whose
// effect comes from outside or that change nothing.
TEST_F(PredictRuns, EveryQuestionAgreesWithItsStepFromRandomStates) {
  std::mt19937 random(20240917);
  int questions = 0, errors = 0, session = 0;
  for (int n = 0; n < 600; ++n) {
    const int16_t entry = int16_t(n % entryCount);
    const Microprogram& program = microprograms[entry];
    const Machine start = RandomMachine(random, entry);
    const Recorded run =
        Execute(start, true, [&](const Moment& m) { return RandomKey(random, m); });
    SCOPED_TRACE("run " + std::to_string(n) + " of entry " + std::to_string(entry));

    int right = 0, answered = 0;
    for (std::size_t i = 0; i < run.moments.size(); ++i) {
      const Moment& m = run.moments[i];
      if (!m.atPrompt || m.finalPrompt) continue;
      const bool goesOn = m.key.code == ' ' || (m.key.code >= '1' && m.key.code <= '4');
      const Predictions& p = m.predictions;
      EXPECT_EQ(p.questionStands, Asks(program, m.nextStep)) << "step " << m.nextStep;
      if (!goesOn || !p.questionStands) continue;
      const Question& q = p.question;
      ++questions;
      for (int a = 0; a < choiceCount; ++a)
        for (int b = a + 1; b < choiceCount; ++b) EXPECT_NE(q.choices[a], q.choices[b]);
      ASSERT_GE(q.right, 0);
      ASSERT_LT(q.right, choiceCount);

      // The step's end: the next of the executor's prompts.
      std::size_t end = i + 1;
      bool errorShown = false;
      for (; end < run.moments.size() && !run.moments[end].atPrompt; ++end) errorShown = true;
      ASSERT_LT(end, run.moments.size());
      const Moment& after = run.moments[end];
      EXPECT_EQ(errorShown, q.choices[q.right] == errorValue);
      if (q.choices[q.right] == errorValue) {
        ++errors;
        EXPECT_EQ(m.machine.Y, 0);
        EXPECT_EQ(program.pulse[m.nextStep - 1], 7);
      } else {
        EXPECT_EQ(Value(after.machine, q), q.choices[q.right]) << "step " << m.nextStep;
      }
      EXPECT_TRUE(OnlyTargetChanged(m.machine, after.machine, q)) << "step " << m.nextStep;

      const bool answer = m.key.code != ' ';
      const bool correct = answer && m.key.code - '1' == q.right;
      answered += answer, right += correct;
      EXPECT_EQ(after.predictions.run.answered, answered);
      EXPECT_EQ(after.predictions.run.right, right);
      const std::string row4 = RowCodes(after, 4);
      EXPECT_EQ(row4.rfind(std::string(danish.rightVerdict), 0) == 0, correct) << row4;
      if (!correct) {
        const std::string value = q.choices[q.right] == errorValue
                                      ? std::string(danish.errorWord)
                                      : std::to_string(q.choices[q.right]) + ".";
        EXPECT_NE(row4.find(value), std::string::npos) << row4;
        EXPECT_EQ(row4.rfind(answer ? "Forkert: " : "Sprunget over: ", 0), 0u) << row4;
      }
    }
    const Moment& last = run.moments.back();
    if (last.finalPrompt) {
      const std::string row4 = RowCodes(last, 4);
      EXPECT_NE(row4.find(Tally(right, answered)), std::string::npos) << row4;
    }
    session += right;
    EXPECT_EQ(predictions.session.right, session);
    EXPECT_EQ(Row(2) + Row(3) + Row(4), std::string(240, ' ')) << "rows 2 to 4 after the run";
    EXPECT_FALSE(predictions.questionStands);
    if (HasFailure()) return;
  }
  EXPECT_GT(questions, 2000);
  EXPECT_GT(errors, 5) << "the division by 0 came too seldom to be tested";
}

// The same run without the mode, the answers given as the space bar, is the same run: the same
// machine and the same screen outside rows 2 to 4 at every key, the same pauses and bells.
TEST_F(PredictRuns, ARunWithTheModeIsTheRunWithoutItOutsideRowsTwoToFour) {
  std::mt19937 random(777);
  for (int n = 0; n < 300; ++n) {
    const int16_t entry = int16_t(n % entryCount);
    const Machine start = RandomMachine(random, entry);
    const uint32_t seed = console.seed;  // the same number for IND in both
    std::vector<Key> given;              // as the run without the mode takes them
    const Recorded with = Execute(start, true, [&](const Moment& m) {
      Key key = RandomKey(random, m);
      const bool answers = m.atPrompt && m.predictions.questionStands && key.scan == 0 &&
                           key.code >= '1' && key.code <= '4';
      given.push_back(answers ? space : key);
      return key;
    });
    std::size_t next = 0;
    console.seed = seed;
    const Recorded without = Execute(
        start, false, [&](const Moment&) { return next < given.size() ? given[next++] : escape; });
    SCOPED_TRACE("run " + std::to_string(n) + " of entry " + std::to_string(entry));
    ASSERT_EQ(with.moments.size(), without.moments.size());
    for (std::size_t i = 0; i < with.moments.size(); ++i) {
      const Moment &a = with.moments[i], &b = without.moments[i];
      EXPECT_TRUE(SameMachine(a.machine, b.machine)) << "at key " << i;
      for (int row = 1; row <= screenRows; ++row) {
        if (row >= 2 && row <= 4) continue;
        EXPECT_EQ(std::memcmp(a.cells[row - 1], b.cells[row - 1], sizeof a.cells[0]), 0)
            << "row " << row << " at key " << i;
      }
      for (int row = 2; row <= (b.atPrompt ? 4 : 3); ++row)  // else row 4 holds the error
        for (const Cell& cell : b.cells[row - 1])
          ASSERT_EQ(cell.code, ' ') << "without the mode row " << row << " at key " << i;
    }
    ASSERT_EQ(with.pauses.size(), without.pauses.size());
    for (std::size_t i = 0; i < with.pauses.size(); ++i) {
      EXPECT_EQ(with.pauses[i].ms, without.pauses[i].ms) << "pause " << i;
      EXPECT_EQ(with.pauses[i].keysRead, without.pauses[i].keysRead) << "pause " << i;
    }
    EXPECT_EQ(with.bells, without.bells);
    if (HasFailure()) return;
  }
}

// --- The mode's own cases, through the whole program on the scripted clock.

enum class Policy { right, wrong, skip };

// The row begins with the text, as code page 865 codes.
bool Shows(int row, Text text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (CellAt(int(i) + 1, row).code != uint8_t(text[i])) return false;
  return true;
}

// The keys typed first, then at every prompt of the executor the answer the policy gives (space
// where nothing is asked), until the last step's prompt or the keys' own end.
struct Answering {
  HeadlessDevice device;
  std::vector<int> choicesTaken;

  Answering(const std::string& script, Policy policy, const Texts* language = &danish) {
    texts = language;
    predictMode = true;
    device.Type(script);
    device.beforeKey = [this, policy] {
      if (!device.keys.empty()) return;
      if (!AtExecutorPrompt(screen)) {
        if (Shows(4, texts->programmingError)) device.keys.push_back(Plain('1'));  // any key
        return;
      }
      if (Shows(23, texts->endedPrompt)) return;  // the run's end is for the test to see
      if (!predictions.questionStands) return device.keys.push_back(space);
      const int right = predictions.question.right;
      const int k = policy == Policy::right ? right : (right + 1) % choiceCount;
      choicesTaken.push_back(k);
      device.keys.push_back(policy == Policy::skip ? space : Plain(uint8_t('1' + k)));
    };
    RunProgram(device);
    device.beforeKey = nullptr;
  }
  ~Answering() {
    predictMode = false;
    texts = &danish;
  }
};

std::string Trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

std::string Downs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "<down>";
  return keys;
}
std::string Ups(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "<up>";
  return keys;
}

// A to 0 by HNUL's selection, stored into cell 8 by GEM, then DIV selected: Y will be 0.
const std::string divideByZero = "xs" + Downs(9) + "<esc>s" + Ups(8) + "<esc>u" +
                                 std::string(7, ' ') + "<esc>s" + Downs(4) + "<esc>u";

TEST(PredictMode, RowsTwoToFourAtTheRunsEnd) {
  struct Case {
    const char* name;
    std::string keys;
    Policy policy;
    const Texts* language;
    const char *row2, *row4;
  };
  const Case cases[] = {
      {"HENT right", "xu", Policy::right, &danish, "Gæt: hvad bliver A?",
       "Rigtigt.   7 af 7 rigtige"},
      {"HENT wrong", "xu", Policy::wrong, &danish, "Gæt: hvad bliver A?",
       "Forkert: A blev 40.   0 af 7 rigtige"},
      {"HENT skipped", "xu", Policy::skip, &danish, "Gæt: hvad bliver A?",
       "Sprunget over: A blev 40.   0 af 0 rigtige"},
      {"GEM writes cell 8", "xs<down><esc>u", Policy::wrong, &danish, "Gæt: hvad bliver celle 8?",
       "Forkert: celle 8 blev 11532.   0 af 7 rigtige"},
      {"UD ends with a step that asks nothing", "xs" + Downs(7) + "<esc>u", Policy::right, &danish,
       "", "7 af 7 rigtige"},
      {"STOP", "xs<up><esc>u", Policy::wrong, &danish, "", "0 af 4 rigtige"},
      {"the division by 0, answered", divideByZero, Policy::right, &danish, "Gæt: hvad bliver A?",
       "Rigtigt.   9 af 9 rigtige"},
      {"the division by 0, missed", divideByZero, Policy::wrong, &danish, "Gæt: hvad bliver A?",
       "Forkert: div med 0 giver fejl.   0 af 9 rigtige"},
      {"LOAD in English", "xe", Policy::wrong, &english, "Predict: what will A be?",
       "Wrong: A became 40.   0 of 7 right"},
      {"STO in English", "xs<down><esc>e", Policy::skip, &english, "Predict: what will cell 8 be?",
       "Skipped: cell 8 became 11532.   0 of 0 right"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answering run(c.keys, c.policy, c.language);
    EXPECT_EQ(Trimmed(RowText(2)), c.row2);
    EXPECT_EQ(Trimmed(RowText(4)), c.row4);
    EXPECT_EQ(Trimmed(RowText(23, 1, 18)), std::string(c.language->endedPrompt));
  }
}

// The question's row in the caption colour, and the answer taken in the swapped pair among the
// choices, which stay while the step runs.
TEST(PredictMode, TheAnswerTakenStandsOutAmongTheChoices) {
  Answering run("xu", Policy::wrong);
  const int taken = run.choicesTaken.back();
  const Question& q = predictions.question;
  EXPECT_EQ(AttributeAt(1, 2), uint8_t(14)) << "captionFg on normalBg";
  std::string swapped;
  for (int column = 1; column <= 80; ++column)
    if (AttributeAt(column, 3) == 0x70) swapped += char(CellAt(column, 3).code);
  EXPECT_EQ(swapped, std::to_string(taken + 1) + ": " + std::to_string(q.choices[taken]));
  EXPECT_NE(RowText(3).find(std::to_string(q.right + 1) + ": 40"), std::string::npos);
}

// ESC at a question ends the run as ever and takes rows 2 to 4 with it; nothing is counted.
TEST(PredictMode, EscapeAtAQuestionLeavesTheRowsBlank) {
  predictMode = true;
  Session run("xu<esc>");
  predictMode = false;
  EXPECT_EQ(RowText(2) + RowText(4), std::string(160, ' '));
  EXPECT_EQ(RowText(3, 1, 11), "Skift Ordre");
  EXPECT_EQ(predictions.session.asked, 0);
  EXPECT_FALSE(predictions.questionStands);
}

// 1 to 4 start no step where no question stands: before the I/O-port's read, and anywhere
// without the mode.
TEST(PredictMode, AnAnswerKeyWithoutAQuestionIsIgnored) {
  for (bool mode : {true, false}) {
    predictMode = mode;
    Session run("xs" + Downs(6) + "<esc>u" + std::string(4, ' ') + "1234");
    predictMode = false;
    EXPECT_EQ(CellAt(1, 16).code, '>') << "still at the prompt after step 4, mode " << mode;
    EXPECT_EQ(RowText(24, 1, 15), "næste mikrotrin");
  }
}

// A restart replays the run's keys into a new start: the tallies count them once, and the same
// question stands with the same choices. F1, which nothing here reads, restarts at the moment.
Predictions beforeRestart;
bool restarted;
int RestartOnF1(Key key, const Screen&) {
  if (restarted || key.code != 0 || key.scan != scan::f1) return noRestart;
  restarted = true;
  beforeRestart = predictions;
  return journal.length;
}

TEST(PredictMode, ARestartAtTheSameMomentAsksAndCountsTheSame) {
  predictMode = true;
  HeadlessDevice device;
  device.Type("xu1234<esc>u<space>21<f1>");
  restarted = false;
  RunProgram(device, 1, [] { SetKeyCheck(RestartOnF1); });
  const Predictions& before = beforeRestart;
  predictMode = false;
  ASSERT_TRUE(restarted);
  EXPECT_EQ(before.session.asked, 7);
  for (auto tally : {&Predictions::run, &Predictions::session}) {
    EXPECT_EQ((predictions.*tally).asked, (before.*tally).asked);
    EXPECT_EQ((predictions.*tally).answered, (before.*tally).answered);
    EXPECT_EQ((predictions.*tally).right, (before.*tally).right);
  }
  EXPECT_EQ(predictions.runs, before.runs);
  ASSERT_TRUE(predictions.questionStands);
  for (int i = 0; i < choiceCount; ++i)
    EXPECT_EQ(predictions.question.choices[i], before.question.choices[i]);
}

// A run that reaches Ordre slut in the mode marks its entry as finished, and the prompt there as
// the run's end; one ended by ESC before, or run without the mode, marks nothing.
TEST(PredictMode, FinishedEntriesAreThoseRunToOrdreSlut) {
  const std::string hent = "xu" + std::string(7, ' '), gem = "xs<down><esc>u" + std::string(7, ' ');
  const struct {
    const char* what;
    bool mode;
    std::string keys;
    bool runEnded;
    std::vector<int> finished;
  } cases[] = {
      {"HENT at Ordre slut", true, hent, true, {2}},
      {"and back at the menu", true, hent + "<esc>", false, {2}},
      {"HENT, then GEM at its end", true, hent + "<esc>" + gem, true, {2, 3}},
      {"HENT ended by ESC", true, "xu   <esc>", false, {}},
      {"without the mode", false, hent, false, {}},
  };
  for (const auto& c : cases) {
    predictMode = c.mode;
    Session run(c.keys);
    predictMode = false;
    std::vector<int> finished;
    for (int entry = 0; entry < entryCount; ++entry)
      if (predictions.finished[entry]) finished.push_back(entry);
    EXPECT_EQ(finished, c.finished) << c.what;
    EXPECT_EQ(predictions.runEnded, c.runEnded) << c.what;
  }
}

// What a whole-program run read and showed at each key: the screen without rows 2 to 4 and the
// machine, and which keys the journal holds as answers.
struct Journey {
  std::vector<Key> keys;
  std::vector<std::string> screens;
  std::vector<Machine> machines;
  int answers = 0;
  std::vector<bool> answered;
};

// From the title, with each key that next gives until it gives none.
Journey Travel(bool mode, const std::function<bool(Key&)>& next) {
  predictMode = mode;
  machine = {};  // alike in every journey: a start leaves the bus as it was, unseen
  HeadlessDevice device;
  Journey journey;
  device.beforeKey = [&] {
    Key key;
    if (!next(key)) return;
    std::string shown;
    for (int row = 1; row <= screenRows; ++row)
      if (row < 2 || row > 4) shown += RowText(row) + '\n';
    journey.screens.push_back(shown);
    journey.machines.push_back(machine);
    journey.keys.push_back(key);
    device.keys.push_back(key);
  };
  RunProgram(device);
  predictMode = false;
  for (std::size_t i = 0; i < journey.keys.size(); ++i) {
    journey.answered.push_back(AnsweredKey(int(i)));
    journey.answers += journey.answered.back();
  }
  return journey;
}

// The same moments at every key: the screen outside rows 2 to 4 and the machine.
void ExpectSameMoments(const Journey& turned, const Journey& first) {
  ASSERT_EQ(turned.keys.size(), first.keys.size());
  for (std::size_t i = 0; i < first.keys.size(); ++i) {
    ASSERT_EQ(turned.screens[i], first.screens[i]) << "at key " << i;
    ASSERT_TRUE(SameMachine(turned.machines[i], first.machines[i])) << "at key " << i;
  }
}

// The keys as the page's Gæt turns them when it starts again at the same moment in the other
// mode: turned off, an answer, which started its step, becomes the space bar; turned on, a digit
// 1 to 4, which nothing reads without the mode, becomes 5, which every place reads as it read
// the digit and no question takes. Random sessions in either mode and their keys so turned show
// the same screen outside rows 2 to 4 and hold the same machine at every key.
TEST(PredictMode, TheKeysTurnedForTheOtherModeLeadToTheSameMoments) {
  // At a run's prompts the space bar, digits and now and then ESC; elsewhere keys that lead
  // through the menu, the selection and the quit question (never to its yes) into runs.
  const Key running[] = {space,      space,      space,      Plain('1'), Plain('2'),
                         Plain('3'), Plain('4'), Plain('5'), Plain('x'), escape};
  const Key elsewhere[] = {Plain('u'), Plain('u'), Plain('u'), Plain('s'), Key{0, 80}, Key{0, 72},
                           escape,     Plain('a'), Plain('n'), Plain('2'), Plain('5'), space};
  auto digit = [](Key key) { return key.scan == 0 && key.code >= '1' && key.code <= '4'; };
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto randomKeys = [&](int count) {
      return [&random, &running, &elsewhere, count](Key& key) mutable {
        if (AtExecutorPrompt(screen))
          key = running[random() % std::size(running)];
        else
          key = elsewhere[random() % std::size(elsewhere)];
        return count-- > 0;
      };
    };
    std::vector<Key> turned;
    std::size_t next = 0;
    auto typed = [&](Key& key) {
      if (next == turned.size()) return false;
      key = turned[next++];
      return true;
    };

    const Journey predicting = Travel(true, randomKeys(800));
    ASSERT_GT(predicting.answers, 20);
    turned.clear(), next = 0;
    for (std::size_t i = 0; i < predicting.keys.size(); ++i)
      turned.push_back(predicting.answered[i] ? space : predicting.keys[i]);
    ExpectSameMoments(Travel(false, typed), predicting);

    const Journey plain = Travel(false, randomKeys(800));
    turned.clear(), next = 0;
    for (Key key : plain.keys) turned.push_back(digit(key) ? Plain('5') : key);
    ASSERT_GT(std::count_if(plain.keys.begin(), plain.keys.end(), digit), 20);
    const Journey turnedOn = Travel(true, typed);
    EXPECT_EQ(turnedOn.answers, 0);
    ExpectSameMoments(turnedOn, plain);
  }
}

// Where the right choice stands: the same for the same seed time, run and step, and every place
// taken over a few runs' steps.
TEST(PredictMode, TheRightChoiceMovesFromStepToStepAndKeepsToTheSeedTime) {
  auto places = [](TimeOfDay time) {
    journal.seedTime = time;
    std::vector<int> indices;
    for (int run = 1; run <= 3; ++run)
      for (int step = 1; step <= maxSteps; ++step) indices.push_back(RightIndex(run, step));
    return indices;
  };
  const std::vector<int> a = places({12, 34, 56, 78}), b = places({9, 15, 0, 0});
  EXPECT_EQ(a, places({12, 34, 56, 78}));
  EXPECT_NE(a, b);
  for (int index = 0; index < choiceCount; ++index)
    EXPECT_NE(std::find(a.begin(), a.end(), index), a.end()) << index;
}

}  // namespace
