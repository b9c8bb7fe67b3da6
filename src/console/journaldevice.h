// The journal as a device around the device: it replays a run's keys up to a moment, records
// every key it hands the program, and restarts the run for a step back.
#pragma once

#include <cstdint>

#include "console/device.h"
#include "console/journal.h"
#include "console/screen.h"

// The console runs on a JournalDevice, which wraps the live device (a terminal, a window, the
// page, a scripted device). Until the program asks for a key beyond the keys it was given to
// replay at a moment's pace, the journal device answers ReadKey and KeyWaiting from them, on the
// virtual clock: the live device is not called at all (no Present, Pause or Bell). Then the
// live device takes over as if it had been there all along: its first Present gets the whole
// screen (the change record holds every row changed since the start), and every call goes to
// it. Throughout, the journal device records each key it hands over, with the signature of the
// screen it was asked for on, and the time of day the program seeds from: the run's journal.
//
// A main with the keys, seed time and numbers of its options:
//   static JournalDevice journaled{device};  // after the device's start, which knows its type
//   ReplayKeys(keys, count);                 // the keys parsed with ParseKeys
//   SetSeedTime(time);                       // the time given, or scriptedTimeOfDay with keys
//   SetStartNumbers(numbers);                // --accumulator, --cell8, --input
//   SetKeyCheck(StepBack);                   // with --back
//   journaled.Run(ProgramEntry, font, speed);

// --- What a run is given. After the journal device is made, which empties the journal and
// gives it nothing to replay, and before it runs.

// Replays the first keys of a journal (all of it for keys >= length), typed-ahead keys as
// such, before any script's keys, seeds from its time if it has one, and starts with its
// numbers. The journal must outlive the replay; it may be the run's own, which a restart
// replays where it lies.
void ReplayJournal(const Journal& source, int keys);
// How a script's keys are given: at a moment's pace, replayed on the virtual clock with nothing
// shown, to start at the moment they lead to; or typed, with the live device seeing every wait
// as in a live run, and before each key a pause of the reading time, in which the device shows
// the screen the key is typed on (an animation of the keys).
enum class Pace : uint8_t { moment, typed };
// Replays a key script (ParseKeys): every key waited for, none typed ahead, after the
// journal's keys. The keys must outlive the replay.
void ReplayKeys(const Key* keys, int count, Pace pace = Pace::moment, int readingMs = 0);
// The time of day the run seeds from instead of the device's Now(); after ReplayJournal it
// replaces the journal's time. The journal records it when the program seeds.
void SetSeedTime(TimeOfDay time);
// The numbers the run starts with, none given until then; after ReplayJournal they replace the
// journal's. The journal holds them from the start (journal.numbers), and the program reads them
// there: A's and cell 8's start values replaced once the machine is set up, and the number of
// every I/O-port read.
void SetStartNumbers(const StartNumbers& numbers);

inline constexpr int noRestart = -1;
static_assert(noRestart == noBackTarget, "a check may return BackTarget as it is");
// What sees each key before the program reads it, script keys and the live device's alike
// (not a journal's, which were checked when they were typed), with the screen the program
// waits on: noRestart gives the key to the program; a number of keys restarts the run (a step
// back), and the key is never read. The restart starts the console again on the same device,
// with the same font and speed, and replays that many of the journal's first keys at a moment's
// pace with its seed time and numbers; a script goes on with its keys after the one checked.
// Nothing the system keeps outlives a start: every record it reads is set again by its start-up
// sequence or by a key read before it reads it (until then, at the title screen, the records
// keep what the last run left, unseen).
using KeyCheck = int (*)(Key key, const Screen& shown);
void SetKeyCheck(KeyCheck check);

// --- What became of the keys a run replayed, for a warning at its end.

// The replayed keys the program has not read: after the program ended during the replay, the
// keys left over; 0 once the live device has given a key.
int ReplayKeysLeft();
// The most of the replayed keys that changed nothing that are kept, for a warning.
inline constexpr int unchangedKeysKept = 8;
// Once the live device has given its first key, or the program has ended: how many of the
// replayed keys changed nothing (KeysThatChangedNothing), and the first of them in keys; 0
// before, and for a run that replayed none. A restart, which replays keys typed live, keeps it.
int ReplayedKeysThatChangedNothing(const Key*& keys);

// The device around the live one. Small: what it records and replays are the program's (the
// journal, and what the functions above give), so one runs at a time.
class JournalDevice final : public Device {
 public:
  // Starts a run on the live device: an empty journal, nothing to replay, no numbers of its
  // own, no key check.
  explicit JournalDevice(Device& live);

  // While replaying at a moment's pace: takes the changed rows off the screen's change record,
  // as a device that drew them would, and keeps them for the live device's first Present.
  void Present(Screen& screen) override;
  Key ReadKey() override;
  bool KeyWaiting() override;
  void Pause(int ms) override;
  void Bell() override;
  // The seed time given, else the live device's time; the journal records it, since the
  // program reads the time once, to seed its random values.
  TimeOfDay Now() override;
  // An end during the replay ends the replay too: the live device is shown the screen and ends
  // the run as ever, and the keys left over stay countable.
  [[noreturn]] void End(int exitCode) override;

  // What a main calls: starts the console on this device with the font and the speed of its
  // pauses and runs the program from its entry; starts it again after every restart. Never
  // returns.
  [[noreturn]] void Run(void (*programEntry)(), const Glyph* font, double speed);

 private:
  // Empties the journal of its keys and seed time (the numbers stay: a restart keeps them) and
  // forgets the screen's rows, for a run's start or restart.
  void StartRecording();
  // The next key: a journal's replayed, else a script's, else the live device's, the last two
  // checked first.
  Key NextKey(uint32_t shownSignature);
  Key Checked(Key key);
  // The end of the replay at a moment's pace: the live device is shown the screen the program
  // waits on, with every row changed since the start.
  void ReachMoment();
  // The signature of the screen last presented, hashing only the rows changed since the last.
  uint32_t ShownSignature();

  Device& live;
  Screen* shown = nullptr;  // as the console last handed it over
  // What KeyWaiting answered since the last key read: a journal can only say whether a key was
  // waiting once the program asked, so answers that change before one key stop the recording.
  enum class Waiting : uint8_t { notAsked, no, yes } answered = Waiting::notAsked;
  uint64_t rowSignatures[screenRows] = {};  // as each row was last hashed
  uint32_t rowsToHash = allRows;            // changed since: a row or two after most keys
  uint32_t heldRows = 0;  // taken off the change record while replaying, for the live device
};
