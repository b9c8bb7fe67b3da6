// The text console's operations, carried out on the screen model, and its waits on the device.
#include "console/consolestate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/characters.h"
#include "console/console.h"
#include "console/journal.h"

Console console;
Screen screen;

namespace {

constexpr uint8_t startAttribute = 0x07;

// The keys the console replays before the device's own: a journal's (keys with their
// typed-ahead flags), then a key script's (every key waited for). A script that steps back
// restarts on the journal and goes on after the key that stepped back.
struct Replay {
  const JournalKey* journalKeys;
  int journalCount, journalNext;
  const Key* scriptKeys;
  int scriptCount, scriptNext;
  ScriptKeyCheck check;  // sees each script key first
  bool active;           // until the program asks for a key beyond them, or ends
  bool seedTimeGiven;
  TimeOfDay seedTime;
  // Once the live device has taken over, or the program has ended during the replay: the
  // replayed keys that changed nothing, as they were then; a restart keeps them.
  bool handedOver;
  int unchangedCount;
  Key unchanged[unchangedKeysKept];
};
Replay replay;

// What the device answered KeyWaiting since the last key read from it.
enum class Waiting : uint8_t { notAsked, no, yes };
Waiting answered;

bool ReplayKeyLeft() {
  return replay.journalNext < replay.journalCount || replay.scriptNext < replay.scriptCount;
}

bool ReplayedTypedAhead() {
  return replay.journalNext < replay.journalCount &&
         replay.journalKeys[replay.journalNext].typedAhead;
}

// The end of the replay: the keys read so far are the replayed ones, and the program waits on
// the screen after them (its signature).
void HandOver(uint32_t screenAfter) {
  replay.active = false;
  if (replay.handedOver) return;  // a restart's replay of keys typed live since
  replay.handedOver = true;
  replay.unchangedCount = KeysThatChangedNothing(journal, journal.length, screenAfter,
                                                 replay.unchanged, unchangedKeysKept);
}

// The replay's next key: the journal's, else the script's, which its check sees first, so that
// a step back in the script throws before the key is read.
Key NextReplayedKey() {
  if (replay.journalNext < replay.journalCount) return replay.journalKeys[replay.journalNext++].key;
  const Key key = replay.scriptKeys[replay.scriptNext++];
  if (replay.check) replay.check(key, screen);
  return key;
}

// The signature of each row as it was last hashed, and the rows written since: a prompt's
// signature hashes again only what changed, a row or two after most keys.
uint64_t rowSignatures[screenRows];
uint32_t rowsToHash;

void MarkRow(int row) {
  screen.dirtyRows |= 1u << (row - 1);
  rowsToHash |= 1u << (row - 1);
}

uint32_t ShownSignature() {
  for (int row = 0; row < screenRows; ++row)
    if (rowsToHash & 1u << row) rowSignatures[row] = RowSignature(screen.cells[row]);
  rowsToHash = 0;
  return CombinedSignature(rowSignatures, screen);
}

void Blank(int row, int fromColumn, int toColumn) {
  for (int column = fromColumn; column <= toColumn; ++column)
    screen.cells[row - 1][column - 1] = {' ', console.attribute};
  MarkRow(row);
}

void LineFeed() {
  if (screen.cursorRow < console.windowBottom) {
    ++screen.cursorRow;
    return;
  }
  for (int row = console.windowTop; row < console.windowBottom; ++row) {
    std::copy_n(&screen.cells[row][console.windowLeft - 1],
                console.windowRight - console.windowLeft + 1,
                &screen.cells[row - 1][console.windowLeft - 1]);
    MarkRow(row);
  }
  Blank(console.windowBottom, console.windowLeft, console.windowRight);
}

void WriteCharacter(uint8_t c) {
  switch (c) {
    case cp::enter:
      screen.cursorColumn = console.windowLeft;
      return;
    case cp::lineFeed:
      LineFeed();
      return;
    case cp::backspace:
      if (screen.cursorColumn > console.windowLeft) --screen.cursorColumn;
      return;
    case cp::alert:
      if (!replay.active) console.device->Bell();
      return;
  }
  screen.cells[screen.cursorRow - 1][screen.cursorColumn - 1] = {c, console.attribute};
  MarkRow(screen.cursorRow);
  if (++screen.cursorColumn > console.windowRight) {
    screen.cursorColumn = console.windowLeft;
    LineFeed();
  }
}

// Every wait hands the device the screen first, so a device draws only when the system
// waits, never after each write.
Device& Shown() {
  console.device->Present(screen);
  return *console.device;
}

// The device's KeyWaiting, or the replay's answer: true exactly when its next key was typed
// ahead. A journal can only say whether a key was waiting once the program asked, so answers
// that change before one key stop the recording.
bool DeviceKeyWaiting() {
  bool waiting = replay.active ? ReplayedTypedAhead() : Shown().KeyWaiting();
  Waiting now = waiting ? Waiting::yes : Waiting::no;
  if (answered != Waiting::notAsked && answered != now) StopRecording();
  answered = now;
  return waiting;
}

// The device's ReadKey, or the replay's next key; the key goes into the journal, with the
// screen it was waited for on unless it was typed ahead. Past the replayed keys the live
// device takes over.
Key DeviceReadKey() {
  const bool typedAhead = answered == Waiting::yes;
  const uint32_t shown = typedAhead || journal.stopped ? 0 : ShownSignature();
  Key key;
  if (replay.active && ReplayKeyLeft()) {
    key = NextReplayedKey();
  } else {
    if (replay.active) HandOver(shown);
    key = Shown().ReadKey();
  }
  answered = Waiting::notAsked;
  RecordKey(key, typedAhead, shown);
  return key;
}

// Ctrl-Break while break checking is on: the console empties the keyboard buffer, writes "^C"
// and a line end, and ends the program.
[[noreturn]] void BreakProgram() {
  console.pendingScan = -1;
  while (DeviceKeyWaiting()) DeviceReadKey();
  WriteText("^C\r\n");
  EndProgram(255);
}

}  // namespace

void StartConsole(Device& device, const Glyph* font, double speed) {
  console.device = &device;
  console.attribute = startAttribute;
  console.windowLeft = 1, console.windowTop = 1;
  console.windowRight = screenColumns, console.windowBottom = screenRows;
  console.breakCheck = true;
  console.pendingScan = -1;
  console.seed = 0;
  console.speed = speed;
  screen.screenType = device.ScreenType();
  for (auto& row : screen.cells)
    std::fill(std::begin(row), std::end(row), Cell{' ', startAttribute});
  screen.cursorColumn = 1, screen.cursorRow = 1;
  screen.cursorShape = cursorUnderline;
  screen.font = font;
  std::copy_n(font, 256, screen.glyphs);
  std::fill(std::begin(screen.redefined), std::end(screen.redefined), false);
  std::fill(std::begin(screen.standIns), std::end(screen.standIns), U'\0');
  screen.dirtyRows = allRows;
  rowsToHash = allRows;
  StartJournal();
  replay = {};
  answered = Waiting::notAsked;
}

void ReplayJournal(const Journal& source, int keys) {
  replay.journalKeys = source.keys;
  replay.journalCount = std::clamp(keys, 0, source.length), replay.journalNext = 0;
  replay.scriptCount = replay.scriptNext = 0;
  replay.active = true;
  if (source.hasSeedTime) SetSeedTime(source.seedTime);
}

void ReplayKeys(const Key* keys, int count, ScriptKeyCheck check) {
  replay.journalCount = replay.journalNext = 0;
  replay.scriptKeys = keys;
  replay.scriptCount = std::max(count, 0), replay.scriptNext = 0;
  replay.check = check;
  replay.active = true;
}

void SetSeedTime(TimeOfDay time) {
  replay.seedTimeGiven = true;
  replay.seedTime = time;
}

bool Replaying() { return replay.active; }

int ReplayKeysLeft() {
  return replay.journalCount - replay.journalNext + replay.scriptCount - replay.scriptNext;
}

int ReplayedKeysThatChangedNothing(const Key*& keys) {
  keys = replay.unchanged;
  return replay.unchangedCount;
}

void RestartConsole(int keys) {
  const int length = journal.length;
  const bool hadSeedTime = journal.hasSeedTime;
  const TimeOfDay seedTime = journal.seedTime;
  const Replay before = replay;
  StartConsole(*console.device, screen.font, console.speed);
  if (keys == freshRun) return;
  // The journal is replayed where it lies: each key is read before the same key is recorded
  // over it. The script's keys not yet read follow it.
  replay.journalKeys = journal.keys;
  replay.journalCount = std::clamp(keys, 0, length), replay.journalNext = 0;
  replay.scriptKeys = before.scriptKeys, replay.check = before.check;
  replay.scriptCount = before.scriptCount, replay.scriptNext = before.scriptNext;
  replay.handedOver = before.handedOver, replay.unchangedCount = before.unchangedCount;
  std::copy_n(before.unchanged, unchangedKeysKept, replay.unchanged);
  replay.active = true;
  if (hadSeedTime) SetSeedTime(seedTime);
}

void RunRestartable(void (*programEntry)()) {
  for (;;) {
    try {
      programEntry();
    } catch (const ProgramRestart& restart) {
      RestartConsole(restart.keys);
    }
  }
}

void SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || left > right || top > bottom || right > screenColumns ||
      bottom > screenRows)
    return;
  console.windowLeft = left, console.windowTop = top;
  console.windowRight = right, console.windowBottom = bottom;
  screen.cursorColumn = left, screen.cursorRow = top;
}

void ClearWindow() {
  for (int row = console.windowTop; row <= console.windowBottom; ++row)
    Blank(row, console.windowLeft, console.windowRight);
  screen.cursorColumn = console.windowLeft, screen.cursorRow = console.windowTop;
}

void ClearToLineEnd() { Blank(screen.cursorRow, screen.cursorColumn, console.windowRight); }

void MoveCursor(int column, int row) {
  if (column < 1 || row < 1 || column > console.windowRight - console.windowLeft + 1 ||
      row > console.windowBottom - console.windowTop + 1)
    return;
  screen.cursorColumn = console.windowLeft + column - 1;
  screen.cursorRow = console.windowTop + row - 1;
}

int CursorColumn() { return screen.cursorColumn - console.windowLeft + 1; }

void SetForeground(uint8_t colour) {
  console.attribute = uint8_t((console.attribute & 0x70) | (colour & 0x0F));
}

void SetBackground(uint8_t colour) {
  console.attribute = uint8_t((console.attribute & 0x0F) | ((colour & 0x07) << 4));
}

void WriteText(Text text) {
  for (char c : text) WriteCharacter(uint8_t(c));
}

void WriteLine(Text text) {
  WriteText(text);
  WriteText("\r\n");
}

uint8_t ReadKey() {
  if (console.pendingScan >= 0) {
    uint8_t scanCode = uint8_t(console.pendingScan);
    console.pendingScan = -1;
    return scanCode;
  }
  Key key = DeviceReadKey();
  if (key.code == cp::ctrlC && console.breakCheck) BreakProgram();
  if (key.code == 0) console.pendingScan = key.scan;
  return key.code;
}

bool KeyWaiting() { return console.pendingScan >= 0 || DeviceKeyWaiting(); }

// A replay runs on the virtual clock: its pauses take no time.
void Pause(int ms) {
  if (!replay.active) Shown().Pause(int(std::lround(ms / console.speed)));
}

void SetBreakCheck(bool on) { console.breakCheck = on; }

void SetCursorShape(uint16_t shape) { screen.cursorShape = shape; }

uint16_t RandomBelow(uint16_t n) {
  console.seed = console.seed * 134775813u + 1u;
  return n == 0 ? 0 : uint16_t((console.seed >> 16) % n);
}

void SeedRandomFromClock() {
  const TimeOfDay now = replay.seedTimeGiven ? replay.seedTime : console.device->Now();
  journal.hasSeedTime = true;
  journal.seedTime = now;
  console.seed = (uint32_t(now.seconds) * 256 + now.hundredths) * 65536u +
                 uint32_t(now.hours) * 256 + now.minutes;
}

uint8_t UpperCase(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 'a' + 'A') : c; }

// An end during a replay ends the replay too; the keys left over stay countable.
void EndProgram(int exitCode) {
  if (replay.active) HandOver(journal.stopped ? 0 : ShownSignature());
  Shown().End(exitCode & 0xFF);
  std::abort();  // a device's End does not return
}
