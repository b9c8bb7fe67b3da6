// The journal and the journal device around the device: what it records at the console's waits,
// when it stops, the step back, a link's notation, a replay at a moment's pace and typed, the
// hand-over to the live device and a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/codepage.h"
#include "console/console.h"
#include "console/consolestate.h"
#include "console/journaldevice.h"
#include "console/keys.h"
#include "machine/machine.h"
#include "run_state.h"

namespace {

std::vector<Key> Parse(std::string_view script) {
  std::vector<Key> keys(std::size_t(ParseKeys(script, nullptr, 0)));
  ParseKeys(script, keys.data(), int(keys.size()));
  return keys;
}

std::string Notation(Key key) {
  char out[keyNotationLimit];
  return std::string(out, std::size_t(FormatKey(key, out)));
}

std::string Link(const Journal& record, int keys = journalCapacity) {
  std::string out(4096, '\0');
  const int length = FormatJournal(record, keys, out.data(), out.size());
  if (length < 0) return "(none)";
  out.resize(std::size_t(length));
  return out;
}

// The console's waits driven directly, without the program, on the journal device.
class Recording : public ::testing::Test {
 protected:
  void SetUp() override { StartConsole(journaled); }
  HeadlessDevice device;
  JournalDevice journaled{device};
};

TEST_F(Recording, AKeyWaitedForKeepsTheScreenAndATypedAheadOneIsMarked) {
  device.Type("abc<up>d");
  device.keysPerPause = 4;
  WriteText("one");
  const uint32_t first = ScreenSignature(screen);
  EXPECT_EQ(ReadKey(), 'a');
  Pause(10);  // b, c, <up> and d arrive while the program pauses
  WriteText("two");
  while (KeyWaiting())
    if (ReadKey() == 0) ReadKey();  // the scan code comes from the console, not the device
  EXPECT_EQ(device.waiting, 0);

  ASSERT_EQ(journal.length, 5);
  EXPECT_EQ(journal.keys[0].key.code, 'a');
  EXPECT_FALSE(journal.keys[0].typedAhead);
  EXPECT_EQ(journal.keys[0].screen, first);
  for (int i = 1; i < 5; ++i) {
    EXPECT_TRUE(journal.keys[i].typedAhead) << i;
    EXPECT_EQ(journal.keys[i].screen, 0u) << i;
  }
  EXPECT_EQ(journal.keys[3].key.scan, 72) << "an extended key is one entry";
  EXPECT_NE(ScreenSignature(screen), first);
}

TEST_F(Recording, TheSignatureSeesEveryCellTheCursorAndItsShape) {
  const uint32_t blank = ScreenSignature(screen);
  screen.cells[24][79].attribute ^= 0x10;
  EXPECT_NE(ScreenSignature(screen), blank) << "the last cell's attribute";
  screen.cells[24][79].attribute ^= 0x10;
  EXPECT_EQ(ScreenSignature(screen), blank);
  MoveCursor(2, 1);
  EXPECT_NE(ScreenSignature(screen), blank) << "the cursor's place";
  MoveCursor(1, 1);
  SetCursorShape(cursorHidden);
  EXPECT_NE(ScreenSignature(screen), blank) << "the cursor's shape";
}

// A journal can say only whether a key was waiting by the time the program asked; a key that
// arrives between two answers before it is read cannot be replayed, so the recording stops
// there while the program goes on.
TEST_F(Recording, AnswersThatChangeBeforeOneKeyStopTheRecording) {
  device.Type("ab");
  device.keysPerPause = 1;
  EXPECT_FALSE(KeyWaiting());
  Pause(10);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_TRUE(journal.stopped);
  EXPECT_EQ(journal.length, 0);
}

TEST_F(Recording, AFullJournalStopsAndTheProgramReadsOn) {
  for (int i = 0; i <= journalCapacity; ++i) device.Press({'k', 0});
  device.Type("z");
  for (int i = 0; i <= journalCapacity; ++i) ReadKey();
  EXPECT_EQ(ReadKey(), 'z');
  EXPECT_EQ(journal.length, journalCapacity);
  EXPECT_TRUE(journal.stopped);
  EXPECT_EQ(BackTarget(journal, 0), noBackTarget) << "the moment on show is past the journal";
}

TEST_F(Recording, TheSeedTimeIsTheDevicesOrTheOneGiven) {
  device.timeOfDay = {13, 45, 7, 99};
  EXPECT_FALSE(journal.hasSeedTime);
  SeedRandomFromClock();
  EXPECT_TRUE(journal.hasSeedTime);
  EXPECT_EQ(journal.seedTime.minutes, 45);

  JournalDevice again{device};  // a new run
  StartConsole(again);
  SetSeedTime({8, 9, 10, 11});
  EXPECT_FALSE(journal.hasSeedTime) << "recorded when the program seeds";
  SeedRandomFromClock();
  EXPECT_EQ(console.seed, (10u * 256 + 11) * 65536 + 8 * 256 + 9);
  EXPECT_EQ(journal.seedTime.hundredths, 11);
}

// The step back goes to the latest earlier prompt whose screen differs from the one on show.
TEST(StepBack, LatestEarlierPromptWithAnotherScreen) {
  // Prompts on screens 1 (the title), 2, 2 again (an ignored key), 3, a typed-ahead key, 4.
  const auto record = std::make_unique<Journal>();
  const JournalKey keys[] = {{{'x', 0}, false, 1},  {{'s', 0}, false, 2}, {{'q', 0}, false, 2},
                             {{' ', 57}, false, 3}, {{'x', 0}, true, 0},  {{' ', 57}, false, 4}};
  for (const JournalKey& key : keys) record->keys[record->length++] = key;
  struct Case {
    int length;
    uint32_t shown;
    int target;
  } cases[] = {
      {6, 5, 5},             // after a step: back to the prompt that started it
      {6, 4, 3},             // on the same screen: past the typed-ahead key
      {3, 2, 0},             // past the ignored key to the title
      {2, 2, 0},             // the first menu prompt goes back to the title
      {0, 1, noBackTarget},  // at the title
  };
  for (const Case& c : cases) {
    record->length = c.length;
    EXPECT_EQ(BackTarget(*record, c.shown), c.target) << c.length << " keys, screen " << c.shown;
  }
  record->length = 6;
  record->stopped = true;
  EXPECT_EQ(BackTarget(*record, 5), noBackTarget);
}

TEST(KeyNotation, ALinkLeavesTheTypedAheadKeysOut) {
  const auto record = std::make_unique<Journal>();
  for (Key key : Parse("xU<space><space>")) record->keys[record->length++] = {key, false, 1};
  record->keys[2].typedAhead = true;
  EXPECT_EQ(Link(*record), "xU<space>");
  EXPECT_EQ(Link(*record, 2), "xU");
  EXPECT_EQ(Link(*record, 0), "");

  // A cut notation keeps whole keys and still says how long the whole is.
  char out[8];
  EXPECT_EQ(FormatJournal(*record, record->length, out, sizeof out), 9);
  EXPECT_STREQ(out, "xU");

  record->keys[1].key = ExtendedKey(27);
  EXPECT_EQ(Link(*record), "(none)");
}

// A key script replayed gives the screen a live run of the same keys gives, and writes back as
// the same script: the moments of a lesson that a link or a screenshot names.
TEST(ReplayOfAScript, EqualsTheLiveRunAndWritesBackAsItself) {
  for (std::string_view script : {
           "",                                                               // the title
           "x",                                                              // the menu
           "xs<down><down>",                                                 // inside Skift Ordre
           "xU<space><space><space>",                                        // HENT after step 3
           "xs<up><up><up><esc><enter><space><space><space><space><space>",  // a jump
           "xa",                                                             // the quit question
       }) {
    SCOPED_TRACE(std::string(script));
    StateTakingDevice live;
    live.Type(script);
    FreshProcess();
    ASSERT_FALSE(RunProgram(live).ended);
    EXPECT_EQ(Link(journal), script);

    const std::vector<Key> keys = Parse(script);
    StateTakingDevice replayed;
    RunReplay(replayed, [&] {
      ReplayKeys(keys.data(), int(keys.size()));
      SetSeedTime(scriptedTimeOfDay);
    });
    ASSERT_EQ(replayed.states.size(), 1u);
    const std::string difference = Difference(live.states.back(), replayed.states[0]);
    EXPECT_TRUE(difference.empty()) << difference;
  }
}

// After the replayed keys the live device goes on: its keys and pauses come as they would have
// at that moment of a live run.
TEST(ReplayOfAScript, TheLiveDeviceTakesOverAtTheNextPrompt) {
  StateTakingDevice live;
  live.Type("xU<space><space><space>");
  FreshProcess();
  RunProgram(live);

  const std::vector<Key> keys = Parse("xU<space><space>");
  StateTakingDevice replayed;
  replayed.Type("<space>");
  RunReplay(replayed, [&] {
    ReplayKeys(keys.data(), int(keys.size()));
    SetSeedTime(scriptedTimeOfDay);
  });
  ASSERT_EQ(replayed.states.size(), 2u) << "the prompt after the replay, and after the live key";
  const std::string difference = Difference(live.states.back(), replayed.states.back());
  EXPECT_TRUE(difference.empty()) << difference;

  std::vector<int> livePauses, replayedPauses;
  for (const auto& pause : live.pauses)
    if (pause.keysRead == 5) livePauses.push_back(pause.ms);
  for (const auto& pause : replayed.pauses) replayedPauses.push_back(pause.ms);
  EXPECT_EQ(replayedPauses, livePauses);
}

// Keys after the program's end stay unread; the caller can say how many.
TEST(ReplayOfAScript, KeysLeftOverAfterTheEndAreCounted) {
  const std::vector<Key> keys = Parse("x<esc>jabc");
  StateTakingDevice replayed;
  const RunResult result = RunReplay(replayed, [&] { ReplayKeys(keys.data(), int(keys.size())); });
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(ReplayKeysLeft(), 3);
  EXPECT_EQ(replayed.keysRead, 0) << "the device was never asked for a key";
  EXPECT_EQ(replayed.presents, 1) << "the end is presented as ever";
}

// A script's check may step back: the run restarts at the moment before, and the script goes
// on with its keys after that one, as if they were typed there.
TEST(ReplayOfAScript, AStepBackInItRestartsAndGoesOnWithTheKeysAfterIt) {
  StateTakingDevice live;
  live.Type("xU<space><space><space>");
  FreshProcess();
  RunProgram(live);

  const std::vector<Key> keys = Parse("xU<space><space><backspace><space><space>");
  StateTakingDevice replayed;
  RunReplay(replayed, [&] {
    ReplayKeys(keys.data(), int(keys.size()));
    SetKeyCheck([](Key key, const Screen& shown) {
      return key.code == cp::backspace ? BackTarget(journal, ScreenSignature(shown)) : noRestart;
    });
    SetSeedTime(scriptedTimeOfDay);
  });
  ASSERT_EQ(replayed.states.size(), 1u) << "the device is asked only after the script";
  const std::string difference = Difference(live.states.back(), replayed.states[0]);
  EXPECT_TRUE(difference.empty()) << difference;
  EXPECT_EQ(ReplayKeysLeft(), 0);
  EXPECT_EQ(Link(journal), "xU<space><space><space>");
}

// The keys read where they changed nothing: ignored on the menu bar, answered with the bell in
// a dialog, a space at the final prompt; the first of them written, all of them counted.
TEST(ReplayOfAScript, TheKeysThatChangedNothingAreKnownAfterIt) {
  struct Case {
    const char* script;
    int count;
    const char* first;  // the first of them in the notation, as many as fit in three
  } cases[] = {
      {"xU<space><space>", 0, ""},
      {"xE<space>U", 2, "E<space>"},
      {"xSq<up><esc>", 1, "q"},
      {"xU<space><space><space><space><space><space><space><space><space>", 2, "<space><space>"},
      {"x<left><left><left><left><left>", 0, ""},
      {"xqqqqq", 5, "qqq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::vector<Key> keys = Parse(c.script);
    StateTakingDevice replayed;
    RunReplay(replayed, [&] { ReplayKeys(keys.data(), int(keys.size())); });
    const Key* unchanged = nullptr;
    ASSERT_EQ(ReplayedKeysThatChangedNothing(unchanged), c.count);
    Key found[3];
    EXPECT_EQ(KeysThatChangedNothing(journal, journal.length, ScreenSignature(screen), found, 3),
              c.count);
    std::string first;
    for (int i = 0; i < std::min(c.count, 3); ++i) {
      first += Notation(found[i]);
      EXPECT_EQ(Notation(unchanged[i]), Notation(found[i]));
    }
    EXPECT_EQ(first, c.first);
  }
}

// Ctrl-C at the title empties the keyboard buffer: a replay meets those keys as typed ahead.
TEST(ReplayOfAJournal, CtrlCAtTheTitleThrowsTheTypedAheadKeysAway) {
  // A typist whose keys are all in the buffer at once.
  class Buffered : public StateTakingDevice {
   public:
    bool KeyWaiting() override { return !keys.empty(); }
  } live;
  live.Type("<ctrl-c>ab<up>");
  FreshProcess();
  const RunResult liveResult = RunProgram(live);
  ASSERT_TRUE(liveResult.ended);
  EXPECT_EQ(liveResult.exitCode, 255);
  EXPECT_EQ(Link(journal), "<ctrl-c>");
  EXPECT_NE(ScreenText().find("^C"), std::string::npos);
  const std::unique_ptr<Journal> record = CopyOfJournal();
  ASSERT_EQ(record->length, 4);
  EXPECT_TRUE(record->keys[1].typedAhead && record->keys[2].typedAhead &&
              record->keys[3].typedAhead);

  for (int keys : {record->length, 1}) {
    StateTakingDevice replayed;
    const RunResult result = RunReplay(replayed, [&] { ReplayJournal(*record, keys); });
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_EQ(journal.length, keys);
    const std::string difference =
        Difference(live.atEnd, replayed.atEnd, 1u << RunState::journalRecord);
    EXPECT_TRUE(difference.empty()) << difference;
  }
}

// Typed, a script's keys show the device every wait that a live run of them shows, with a
// pause of the reading time before each key: what an animation of the keys records.
TEST(ReplayOfAScript, TypedItShowsEveryWaitOfTheLiveRunAndAReadingTimeBeforeEachKey) {
  const std::string script = "xU<space><space><esc>Akn";  // k rings the quit dialog's bell
  StateTakingDevice live;
  live.Type(script);
  FreshProcess();
  RunProgram(live);

  const std::vector<Key> keys = Parse(script);
  constexpr int readingMs = 700;
  StateTakingDevice typed;
  RunReplay(typed, [&] {
    ReplayKeys(keys.data(), int(keys.size()), Pace::typed, readingMs);
    SetSeedTime(scriptedTimeOfDay);
  });
  ASSERT_EQ(typed.states.size(), 1u) << "the device is asked only after the script";
  const std::string difference = Difference(live.states.back(), typed.states[0]);
  EXPECT_TRUE(difference.empty()) << difference;
  EXPECT_EQ(typed.presents, live.presents);
  EXPECT_EQ(typed.bells, live.bells);
  EXPECT_GT(typed.bells, 0);

  std::vector<int> expected, pauses;
  for (int key = 0; key <= int(keys.size()); ++key) {
    for (const auto& pause : live.pauses)
      if (pause.keysRead == key) expected.push_back(pause.ms);
    if (key < int(keys.size())) expected.push_back(readingMs);
  }
  for (const auto& pause : typed.pauses) pauses.push_back(pause.ms);
  EXPECT_EQ(pauses, expected);
}

// The key that steps back in these tests, where nothing else reads it.
int BackOnF1(Key key, const Screen& shown) {
  return key.code == 0 && key.scan == scan::f1 ? BackTarget(journal, ScreenSignature(shown))
                                               : noRestart;
}

// The step back by a restart, twice, from a step of IND after its I/O read: the restarted run
// seeds from the journal's time, not the clock's, so the number read is the same.
TEST(Restart, TwoStepsBackGiveTheScreensAndStateOfThoseMoments) {
  StateTakingDevice device;
  device.Type(
      "xs<down><down><down><down><down><down><esc>u<space><space><space><space><space>"
      "<space><space><f1><f1>");
  device.beforeKey = [&] {
    device.states.push_back(CaptureRunState());
    if (device.keysRead > 0) device.timeOfDay = {1, 1, 1, 1};  // once the run has seeded
  };
  FreshProcess();
  RunProgram(device, 1, [] { SetKeyCheck(BackOnF1); });

  // The states taken at the prompts after steps 5, 6 and 7 of the live run, then after the
  // two steps back.
  const std::size_t live = device.states.size() - 3;
  ASSERT_GE(live, 2u);
  for (std::size_t back = 1; back <= 2; ++back) {
    const std::string difference =
        Difference(device.states[live - back], device.states[live + back]);
    EXPECT_TRUE(difference.empty()) << back << " steps back: " << difference;
  }
  EXPECT_EQ(journal.length, int(live) - 2);
}

// A restart replays the keys typed live since the start; those are no replayed keys: a run
// given none has none that changed nothing, however many of its own did.
TEST(Restart, KeysTypedLiveNeverCountAsReplayedOnes) {
  HeadlessDevice device;
  device.Type("xqqU<space><space><f1>");  // q: nothing on the menu bar
  RunProgram(device, 1, [] { SetKeyCheck(BackOnF1); });
  ASSERT_EQ(journal.length, 5) << "back to the prompt after the first step";
  const Key* unchanged = nullptr;
  EXPECT_EQ(ReplayedKeysThatChangedNothing(unchanged), 0);

  // Given as a script, the same keys are replayed ones, and a restart after them keeps them.
  const std::vector<Key> keys = Parse("xqqU<space>");
  HeadlessDevice scripted;
  scripted.Type("<space><f1>");
  RunProgram(scripted, 1, [&] {
    ReplayKeys(keys.data(), int(keys.size()));
    SetKeyCheck(BackOnF1);
  });
  ASSERT_EQ(journal.length, 5);
  ASSERT_EQ(ReplayedKeysThatChangedNothing(unchanged), 2);
  EXPECT_EQ(Notation(unchanged[0]) + Notation(unchanged[1]), "qq");
}

}  // namespace
