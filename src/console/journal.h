// The journal of a run: the keys the program read with the screens it read them on, the time of
// day it seeded from, the numbers it was started with; its step back and its keys that changed
// nothing.
#pragma once

#include <cstdint>

#include "console/clock.h"
#include "console/device.h"
#include "console/screen.h"

// The program's path is fixed by the keys it reads, the time of day it seeds its random
// generator from (once, after the title screen; the start values are drawn before) and the
// numbers it was started with. The journal device (journaldevice.h), around the live device,
// records them and replays them: replaying any prefix of a journal leaves the screen and the
// program's state exactly as the live run had them when it waited for the next key.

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

// Numbers of one's own that a run is started with: A and memory cell 8 in place of their start
// values, and the number the external device delivers at every I/O-port read in place of a
// random one. One not given is as ever.
struct StartNumbers {
  bool hasAccumulator, hasCell8, hasInput;
  int16_t accumulator, cell8, input;
};

struct Journal {
  int length;  // keys recorded, from the run's first
  // Recording has stopped after length keys: the journal was full, or the device's KeyWaiting
  // changed its answer before one key (true after false, or false after true), which a replay
  // could not repeat. The run goes on as ever; only its moments beyond the journal cannot be
  // replayed.
  bool stopped;
  // What the run was given once rather than key by key: the time of day it seeded from, and the
  // numbers it was started with, known from its start.
  bool hasSeedTime;    // the program has seeded its random generator, from seedTime
  TimeOfDay seedTime;  // the time given to the run, else the device's Now() then
  StartNumbers numbers;
  JournalKey keys[journalCapacity];
};

// The run's journal, recorded by the journal device since it was made or restarted the run.
extern Journal journal;

// --- Reading the journal: its length is the number of keys read so far; its prompts are the
// keys with typedAhead false, and keys[i].screen is the screen the program waited for key i on.

// A hash of the cells, the cursor's place and its shape.
uint32_t ScreenSignature(const Screen& screen);
// ScreenSignature in its two parts: a hash of each row's cells, and of those with the cursor, so
// that the journal device, which knows the rows written since its last prompt, hashes only
// those again.
uint64_t RowSignature(const Cell (&cells)[screenColumns]);
uint32_t CombinedSignature(const uint64_t (&rows)[screenRows], const Screen& screen);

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
