// The journal device: the replay, the recording at every key, and the restart of a step back.
#include "console/journaldevice.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "console/consolestate.h"

namespace {

// The keys a run replays before the live device's: a journal's (with their typed-ahead flags),
// then a script's (every key waited for); what sees each key; and what became of them.
struct Replay {
  const JournalKey* journalKeys;
  int journalCount, journalNext;
  const Key* scriptKeys;
  int scriptCount, scriptNext;
  Pace scriptPace;
  int readingMs;
  KeyCheck check;
  // On the virtual clock with nothing shown: keys at a moment's pace were given, and the program
  // has not yet asked for a key beyond them, nor ended.
  bool atMomentPace;
  bool seedTimeGiven;
  TimeOfDay seedTime;
  // Once the live device has given a key, or the program has ended: the replayed keys that
  // changed nothing, as they were then.
  bool handedOver;
  int unchangedCount;
  Key unchanged[unchangedKeysKept];
};
Replay replay;

bool JournalKeyLeft() { return replay.journalNext < replay.journalCount; }
bool ScriptKeyLeft() { return replay.scriptNext < replay.scriptCount; }

// When the live device is first asked for a key, or the program ends: the keys read so far are
// the replayed ones, and the program waits on the screen after them (its signature). A restart
// later replays keys typed live, which are not counted.
void HandOver(uint32_t screenAfter) {
  if (replay.handedOver) return;
  replay.handedOver = true;
  replay.unchangedCount = KeysThatChangedNothing(journal, journal.length, screenAfter,
                                                 replay.unchanged, unchangedKeysKept);
}

void RecordKey(Key key, bool typedAhead, uint32_t screen) {
  if (journal.stopped) return;
  if (journal.length == journalCapacity) {
    journal.stopped = true;
    return;
  }
  journal.keys[journal.length++] = {key, typedAhead, typedAhead ? 0 : screen};
}

// Thrown by Checked, caught by Run: the run again from the journal's first keys.
struct Restart {
  int keys;
};

}  // namespace

void ReplayJournal(const Journal& source, int keys) {
  replay.journalKeys = source.keys;
  replay.journalCount = std::clamp(keys, 0, source.length), replay.journalNext = 0;
  replay.atMomentPace = true;
  if (source.hasSeedTime) SetSeedTime(source.seedTime);
  SetStartNumbers(source.numbers);
}

void ReplayKeys(const Key* keys, int count, Pace pace, int readingMs) {
  replay.scriptKeys = keys;
  replay.scriptCount = std::max(count, 0), replay.scriptNext = 0;
  replay.scriptPace = pace;
  replay.readingMs = readingMs;
  if (pace == Pace::moment) replay.atMomentPace = true;
}

void SetSeedTime(TimeOfDay time) {
  replay.seedTimeGiven = true;
  replay.seedTime = time;
}

// Kept by StartRecording: a restart replays the run's own journal, with the same numbers.
void SetStartNumbers(const StartNumbers& numbers) { journal.numbers = numbers; }

void SetKeyCheck(KeyCheck check) { replay.check = check; }

int ReplayKeysLeft() {
  return replay.journalCount - replay.journalNext + replay.scriptCount - replay.scriptNext;
}

int ReplayedKeysThatChangedNothing(const Key*& keys) {
  keys = replay.unchanged;
  return replay.unchangedCount;
}

JournalDevice::JournalDevice(Device& live) : Device(live.ScreenType()), live(live) {
  replay = {};
  journal.numbers = {};
  StartRecording();
}

void JournalDevice::StartRecording() {
  journal.length = 0;
  journal.stopped = false;
  journal.hasSeedTime = false;
  journal.seedTime = {};
  answered = Waiting::notAsked;
  rowsToHash = allRows;
  heldRows = 0;
}

void JournalDevice::Run(void (*programEntry)(), const Glyph* font, double speed) {
  StartConsole(*this, font, speed);
  // The program never returns from its entry, and waits for a key deep inside a dialog or a
  // step: only unwinding its stack from the key check brings it back to the start. (The page
  // restarts its own way, as a fresh instance of the program; its main says why.)
  for (;;) {
    try {
      programEntry();
    } catch (const Restart& restart) {
      // The run's own journal is replayed where it lies: each key is read before the same key
      // is recorded over it. Its seed time is kept, also for a restart at the title, so that the
      // same keys give the same values; a script goes on after the key that restarted.
      ReplayJournal(journal, restart.keys);
      StartRecording();
      StartConsole(*this, font, speed);
    }
  }
}

void JournalDevice::Present(Screen& screen) {
  shown = &screen;
  rowsToHash |= screen.dirtyRows;
  if (replay.atMomentPace) {
    heldRows |= TakeDirtyRows(screen);
    return;
  }
  screen.dirtyRows |= std::exchange(heldRows, 0);
  live.Present(screen);
}

void JournalDevice::ReachMoment() {
  if (!replay.atMomentPace) return;
  replay.atMomentPace = false;
  if (shown) Present(*shown);
}

// While keys are replayed, true exactly when the next was typed ahead (a journal's may be, a
// script's never is); after them the live device's answer.
bool JournalDevice::KeyWaiting() {
  const bool replaying = replay.atMomentPace || ScriptKeyLeft();
  const bool waiting = replaying
                           ? JournalKeyLeft() && replay.journalKeys[replay.journalNext].typedAhead
                           : live.KeyWaiting();
  const Waiting now = waiting ? Waiting::yes : Waiting::no;
  if (answered != Waiting::notAsked && answered != now) journal.stopped = true;
  answered = now;
  return waiting;
}

// The key goes into the journal with the screen it was waited for on, unless it was typed
// ahead.
Key JournalDevice::ReadKey() {
  const bool typedAhead = answered == Waiting::yes;
  const uint32_t signature = typedAhead || journal.stopped || !shown ? 0 : ShownSignature();
  const Key key = NextKey(signature);
  answered = Waiting::notAsked;
  RecordKey(key, typedAhead, signature);
  return key;
}

Key JournalDevice::NextKey(uint32_t shownSignature) {
  if (JournalKeyLeft()) return replay.journalKeys[replay.journalNext++].key;
  if (ScriptKeyLeft()) {
    if (replay.scriptPace == Pace::typed) {
      ReachMoment();  // after a restart's journal keys
      if (replay.readingMs > 0) live.Pause(replay.readingMs);
    }
    return Checked(replay.scriptKeys[replay.scriptNext++]);
  }
  ReachMoment();
  HandOver(shownSignature);
  return Checked(live.ReadKey());
}

Key JournalDevice::Checked(Key key) {
  if (!replay.check || !shown) return key;
  const int keys = replay.check(key, *shown);
  if (keys != noRestart) throw Restart{keys};
  return key;
}

uint32_t JournalDevice::ShownSignature() {
  for (int row = 0; row < screenRows; ++row)
    if (rowsToHash & 1u << row) rowSignatures[row] = RowSignature(shown->cells[row]);
  rowsToHash = 0;
  return CombinedSignature(rowSignatures, *shown);
}

// A replay runs on the virtual clock: its pauses take no time, its bells ring for no one.
void JournalDevice::Pause(int ms) {
  if (!replay.atMomentPace) live.Pause(ms);
}

void JournalDevice::Bell() {
  if (!replay.atMomentPace) live.Bell();
}

TimeOfDay JournalDevice::Now() {
  const TimeOfDay now = replay.seedTimeGiven ? replay.seedTime : live.Now();
  journal.hasSeedTime = true;
  journal.seedTime = now;
  return now;
}

void JournalDevice::End(int exitCode) {
  if (!replay.handedOver) HandOver(journal.stopped || !shown ? 0 : ShownSignature());
  ReachMoment();
  live.End(exitCode);
  std::abort();  // a device's End does not return
}
