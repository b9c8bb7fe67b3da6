// The journal of a run (the keys the program read and the time it seeded from), its replay
// and a restart from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/clock.h"
#include "console/device.h"
#include "console/screen.h"

// The program's path is fixed by the keys it reads and the time of day it seeds its random
// generator from (once, after the title screen; the start values are drawn before). The console
// records both from StartConsole on, whatever the device, and can replay them: a replay gives
// the program each key when it asks for one, on the virtual clock, so that replaying any prefix
// of a journal leaves the screen and the program's state exactly as the live run had them when
// it waited for the next key.

// Enough for any lesson: a key a second for nine hours. Recording stops when it is full.
inline constexpr int journalCapacity = 32768;

struct JournalKey {
  Key key;
  // The key was already waiting when the program asked KeyWaiting: typed ahead during a
  // pause, it was thrown away (the executor's discard before a prompt, the console's
  // Ctrl-Break). A replay answers KeyWaiting true exactly when its next key carries this.
  bool typedAhead;
  // For a key the program waited for (a prompt): ScreenSignature of the screen on show when it
  // asked. 0 for a typed-ahead key.
  uint32_t screen;
};

struct Journal {
  int length;  // keys recorded, from the run's first
  // Recording has stopped after length keys: the journal was full, or the device answered
  // KeyWaiting first false and then true before one key, which a replay could not repeat. The
  // run goes on as ever; only its moments beyond the journal cannot be replayed.
  bool stopped;
  bool hasSeedTime;    // the program has seeded its random generator, from seedTime
  TimeOfDay seedTime;  // the time given to the run, else the device's Now() then
  JournalKey keys[journalCapacity];
};

// The run's journal, recorded by the console since StartConsole.
extern Journal journal;

// --- Replay. After StartConsole and before the program entry runs, the console can be given
// keys to replay and a seed time. Until the program asks for a key beyond the replayed ones,
// it runs on the virtual clock: each key is given when the program asks for one, KeyWaiting is
// answered from the keys (false once they are all read), and the device is not called at all:
// no Present, no Pause, no Bell. Then the live device takes over as if it had been there all
// along: its first Present gets the whole screen (the change record holds every row since the
// start), and it reads the keys from then on. The journal records the replayed keys as if they
// had been typed.

// Replays the first keys of a journal (all of it for keys >= length), typed-ahead keys as
// such, and seeds from its time if it has one. The journal must outlive the replay; the run's
// own journal, which StartConsole empties, is replayed by RestartConsole instead.
void ReplayJournal(const Journal& source, int keys);
// What sees each key of a replayed script before the program reads it, with the screen the
// program waits on, as a device's ReadKey sees the keys it gives: it may throw ProgramRestart
// (a step back), and the script then goes on after that key from the moment the restart
// replays to.
using ScriptKeyCheck = void (*)(Key key, const Screen& shown);
// Replays a key script (ParseKeys): every key waited for, none typed ahead, as the
// screenshots take them, each seen first by check where there is one. The keys must outlive
// the replay.
void ReplayKeys(const Key* keys, int count, ScriptKeyCheck check = nullptr);
// The time of day the run seeds from instead of the device's Now(); after ReplayJournal it
// replaces the journal's time. The journal records it when the program seeds.
void SetSeedTime(TimeOfDay time);
// Whether the run is still on the replayed keys, away from the device.
bool Replaying();
// The replayed keys the program has not read: after the program ended during the replay
// (EndProgram, which ends the replay and then presents and ends as ever), the keys left over,
// for a warning; 0 once the live device has taken over.
int ReplayKeysLeft();
// The most of the replayed keys that changed nothing that the console keeps, for a warning.
inline constexpr int unchangedKeysKept = 8;
// Once the live device has taken over, or the program has ended during the replay: how many of
// the replayed keys changed nothing (KeysThatChangedNothing), and the first of them in keys;
// 0 before, and for a run that replayed none.
int ReplayedKeysThatChangedNothing(const Key*& keys);

// --- Restart. The program never returns from its entry, so a device starts it again by
// throwing ProgramRestart from any of its calls (ReadKey, KeyWaiting, Pause, Present); the
// stack unwinds to RunRestartable, which starts the console again on the same device, with the
// same font and speed, and replays the first keys of the run's journal. Nothing the system
// keeps outlives a start: every record it reads is set again by its start-up sequence or by a
// key read before it reads it (until then, at the title screen, the records keep what the last
// run left, unseen).
//
// A main with the keys and seed time of its options, and a device with a step back:
//   StartConsole(device, font, options.speed);
//   ReplayKeys(keys, count);  // the keys parsed with ParseKeys
//   SetSeedTime(time);        // the time given, or scriptedTimeOfDay with keys alone
//   RunRestartable(ProgramEntry);
// and in the device's ReadKey, for the key that means a step back (shown: the screen its last
// Present was given):
//   int target = BackTarget(journal, ScreenSignature(*shown));
//   if (target != noBackTarget) throw ProgramRestart{target};
struct ProgramRestart {
  int keys;  // replayed from the journal (BackTarget for a step back, length for the same
             // moment, e.g. in another language), or freshRun
};
inline constexpr int freshRun = -1;  // a new run: an empty journal, seeded from the device

// What a device's main calls, with ProgramEntry, after StartConsole: runs it, and after every
// ProgramRestart restarts the console and runs it again. Never returns.
[[noreturn]] void RunRestartable(void (*programEntry)());
// Starts the console again on its device, font and speed and replays the first keys of the
// run's journal with its seed time (kept when keys is 0, so that a step back to the title and
// the same keys again give the same values), then the keys of a replayed script that were not
// read yet; freshRun starts afresh.
void RestartConsole(int keys);

// --- Reading the journal: its length is the number of keys read so far; its prompts are the
// keys with typedAhead false, and keys[i].screen is the screen the program waited for key i on.

// A hash of the cells, the cursor's place and its shape.
uint32_t ScreenSignature(const Screen& screen);

inline constexpr int noBackTarget = -1;
// The step back: the latest earlier prompt whose screen differed from the one on show (its
// signature), as the number of keys to replay to get there (the index of the key it waited
// for); noBackTarget at the title screen and once recording has stopped.
int BackTarget(const Journal& journal, uint32_t shownScreen);

// The keys among the first of a journal that the program waited for and that left the screen as
// it was (an ignored key, one answered with the bell): the screen the program waited on for the
// next of them, or screenAfter for the last, has the same signature as the one it waited on for
// that key. Writes the first capacity of them into found and returns how many there are; 0 once
// recording has stopped.
int KeysThatChangedNothing(const Journal& journal, int keys, uint32_t screenAfter, Key* found,
                           int capacity);

// The longest notation of one key ("<backspace>").
inline constexpr int keyNotationLimit = 11;
// A key in the key notation, so that ParseKeys reads it back as exactly this key: a character
// with no scan code as itself (UTF-8), "<" as "<lt>", every other key by its name in angle
// brackets ("<space>", "<up>", "<ctrl-c>"). Returns the length written (no terminator), or 0
// for a key no device gives and the notation cannot write: an extended key whose scan code has
// no name, a control code without its key's scan code, code 255.
int FormatKey(Key key, char out[keyNotationLimit]);
// The first keys of a journal in the key notation, for a link to that moment: the keys the
// program waited for, without the typed-ahead ones. A link need not carry those: the program
// only read them to throw them away, so they change nothing but lastKey, which the next key
// read sets before anything looks at it. Replaying the link with the journal's seed time gives
// the same screen and state (lastKey aside) at every prompt. Writes at most capacity - 1 bytes and
// a terminator; returns the whole notation's length (more than fits: cut), or -1 if a key has no
// notation.
int FormatJournal(const Journal& journal, int keys, char* out, std::size_t capacity);

// A time of day as eight digits HHMMSSCC (hours, minutes, seconds, hundredths), as links and
// options give the seed time. False for anything else or a time that does not exist.
bool ParseTimeOfDay(std::string_view text, TimeOfDay& time);
void FormatTimeOfDay(TimeOfDay time, char out[9]);  // eight digits and a terminator

// --- Recording, called by the console at its waits.
void StartJournal();  // empty, recording, no seed time
void RecordKey(Key key, bool typedAhead, uint32_t screen);
void StopRecording();
// ScreenSignature in its two parts: a hash of each row's cells, and of those with the cursor, so
// that the console, which knows the rows it wrote, hashes only those again at a prompt.
uint64_t RowSignature(const Cell (&cells)[screenColumns]);
uint32_t CombinedSignature(const uint64_t (&rows)[screenRows], const Screen& screen);
