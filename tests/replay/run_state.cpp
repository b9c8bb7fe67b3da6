// Taking the whole state of a run apart into comparable bytes, and the devices that take it.
#include "run_state.h"

#include <cstring>
#include <sstream>
#include <type_traits>

#include "console/consolestate.h"
#include "console/keys.h"
#include "display/colours.h"
#include "display/lamps.h"
#include "machine/machine.h"
#include "machine/predict.h"
#include "ui/lastkey.h"
#include "ui/menu.h"

namespace {

// Values are appended field by field, so that no padding byte is compared.
template <typename T>
void Put(std::string& out, const T& value) {
  // The assertion still lets a struct with padding through, so callers must pass single fields or
  // types without gaps; otherwise two equal states could differ in bytes nobody set.
  static_assert(std::is_trivially_copyable_v<T>);
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The length goes in first so that neighbouring texts cannot run together: without it "ab", "c"
// and "a", "bc" would leave the same bytes. A std::string argument would pick the template above
// instead and fail its assertion, so pass a view.
void Put(std::string& out, std::string_view text) {
  Put(out, text.size());
  out.append(text);
}

// Indexed by RunState::Part, so the order must follow the enum. A part added there without a name
// here leaves a null pointer, which Difference would turn into a std::string.
const char* const partNames[RunState::partCount] = {"the screen's cells",
                                                    "the cursor",
                                                    "the glyph table",
                                                    "the console's state",
                                                    "the machine record",
                                                    "the menu table",
                                                    "lastKey",
                                                    "the colour scheme",
                                                    "the saved lamp glyphs",
                                                    "the journal",
                                                    "the predict mode's record"};

}  // namespace

// Reads the program's globals into parts that start empty. Two states are comparable because both
// come through this one fixed order of fields; a field not put here can change without Difference
// noticing.
RunState CaptureRunState() {
  RunState state;
  std::string* p = state.parts;
  for (const auto& row : screen.cells)
    for (const Cell& cell : row)
      Put(p[RunState::cells], cell.code), Put(p[RunState::cells], cell.attribute);

  Put(p[RunState::cursor], screen.cursorColumn);
  Put(p[RunState::cursor], screen.cursorRow);
  Put(p[RunState::cursor], screen.cursorShape);

  std::string& glyphs = p[RunState::glyphTable];
  Put(glyphs, screen.screenType);
  // Every code is taken, on the screen or not, so a glyph redefined during one run and not the
  // other shows up even before it is drawn.
  for (int code = 0; code < 256; ++code) {
    for (uint16_t row : screen.glyphs[code].rows) Put(glyphs, row);
    Put(glyphs, screen.redefined[code]);
    Put(glyphs, screen.standIns[code]);
  }

  std::string& own = p[RunState::consoleState];
  Put(own, console.attribute);
  Put(own, console.windowLeft), Put(own, console.windowTop);
  Put(own, console.windowRight), Put(own, console.windowBottom);
  Put(own, console.breakCheck);
  Put(own, console.pendingScan);
  Put(own, console.seed);
  Put(own, console.speed);

  std::string& m = p[RunState::machineRecord];
  // A braced list needs a single element type, which is why busIsByte follows on its own.
  for (int16_t value : {machine.X, machine.Y, machine.A, machine.P, machine.I, machine.ioPort,
                        machine.LDR, machine.LAR, machine.bus, machine.currentOpcode})
    Put(m, value);
  Put(m, machine.busIsByte);
  for (int16_t cell : machine.memory) Put(m, cell);

  std::string& menu = p[RunState::menuTable];
  Put(menu, currentMenu);
  for (const Menu& each : menus) {
    Put(menu, each.title);
    Put(menu, each.currentItem);
    Put(menu, each.itemCount);
    for (const MenuItem& item : each.items) Put(menu, item.label), Put(menu, item.column);
  }

  Put(p[RunState::lastKeyCode], lastKey);

  std::string& scheme = p[RunState::colourScheme];
  Put(scheme, ScreenType);
  Put(scheme, colours);
  Put(scheme, rememberedFg), Put(scheme, rememberedBg);

  for (const Glyph& glyph : savedGlyphs)
    for (uint16_t row : glyph.rows) Put(p[RunState::lampGlyphs], row);

  std::string& record = p[RunState::journalRecord];
  Put(record, journal.length);
  Put(record, journal.stopped);
  Put(record, journal.hasSeedTime);
  for (uint8_t part : {journal.seedTime.hours, journal.seedTime.minutes, journal.seedTime.seconds,
                       journal.seedTime.hundredths})
    Put(record, part);
  // The flags and the values go in separately, so a number that was given as 0 differs from one
  // that was not given.
  const StartNumbers& numbers = journal.numbers;
  for (bool given : {numbers.hasAccumulator, numbers.hasCell8, numbers.hasInput})
    Put(record, given);
  for (int16_t number : {numbers.accumulator, numbers.cell8, numbers.input}) Put(record, number);
  // Stops at journal.length: entries beyond it do not belong to the run and must not make two
  // states differ.
  for (int i = 0; i < journal.length; ++i) {
    const JournalKey& key = journal.keys[i];
    Put(record, key.key.code), Put(record, key.key.scan);
    Put(record, key.typedAhead), Put(record, key.screen);
  }

  std::string& guesses = p[RunState::predictRecord];
  // The question's fields are taken even when questionStands is false, so what an earlier question
  // left behind has to match too.
  const Question& q = predictions.question;
  Put(guesses, predictions.questionStands), Put(guesses, predictions.asked);
  Put(guesses, q.isCell), Put(guesses, q.reg), Put(guesses, q.cell), Put(guesses, q.right);
  for (int32_t choice : q.choices) Put(guesses, choice);
  Put(guesses, predictions.answer), Put(guesses, predictions.runs);
  for (const Tally& tally : {predictions.run, predictions.session})
    Put(guesses, tally.asked), Put(guesses, tally.answered), Put(guesses, tally.right);

  // Kept outside the parts: Difference decides by the bytes and uses this text just to show rows.
  state.screenText = ScreenText();
  return state;
}

// Bit n of skip leaves out part n: lastKeyCode is 6 and journalRecord 9, so leaving out both takes
// 64 + 512 = 576.
std::string Difference(const RunState& live, const RunState& replayed, unsigned skip) {
  for (int part = 0; part < RunState::partCount; ++part) {
    // The shift binds tighter than &, and & tighter than ||, so this tests skip & (1u << part)
    // first.
    if (skip & 1u << part || live.parts[part] == replayed.parts[part]) continue;
    std::string what = std::string(partNames[part]) + " differ";
    if (part == RunState::cells) {
      // The rows that differ, live above replayed.
      std::istringstream liveRows(live.screenText), replayedRows(replayed.screenText);
      // Rows count from 1. If the cells differ in something the text does not show, no row is
      // added and the message names just the part.
      std::string liveRow, replayedRow;
      for (int row = 1; std::getline(liveRows, liveRow) && std::getline(replayedRows, replayedRow);
           ++row)
        if (liveRow != replayedRow)
          what += "\nrow " + std::to_string(row) + " live:     " + liveRow + "\nrow " +
                  std::to_string(row) + " replayed: " + replayedRow;
    }
    return what;
  }
  return "";
}

// Written to a stream piece by piece: GCC 12 warns falsely on a literal added to a temporary
// string in Release.
std::string JournalText(const Journal& record) {
  std::ostringstream text;
  for (int i = 0; i < record.length; ++i) {
    const JournalKey& key = record.keys[i];
    char notation[keyNotationLimit];
    // A size of 0 means the key has no notation. The casts below print its codes as numbers, not
    // characters, for instance {0,59}.
    const int size = FormatKey(key.key, notation);
    if (key.typedAhead) text << '[';
    if (size > 0)
      text.write(notation, size);
    else
      text << '{' << int(key.key.code) << ',' << int(key.key.scan) << '}';
    if (key.typedAhead) text << ']';
  }
  char time[9];
  FormatTimeOfDay(record.seedTime, time);
  if (record.hasSeedTime)
    text << " seeded at " << time;
  else
    text << " not seeded";
  const StartNumbers& numbers = record.numbers;
  if (numbers.hasAccumulator) text << ", A " << numbers.accumulator;
  if (numbers.hasCell8) text << ", cell 8 " << numbers.cell8;
  if (numbers.hasInput) text << ", input " << numbers.input;
  return text.str();
}

// Call it with a null out and capacity 0 to learn the length, then again with length + 1 bytes, as
// LinkKeys does. The parameter hides the global journal of the same name.
int FormatJournal(const Journal& journal, int keys, char* out, std::size_t capacity) {
  if (keys > journal.length) keys = journal.length;
  std::size_t length = 0, written = 0;
  for (int i = 0; i < keys; ++i) {
    // A typed-ahead key writes nothing but still counts towards keys, which is an index into the
    // journal and not a number of written keys.
    if (journal.keys[i].typedAhead) continue;
    char notation[keyNotationLimit];
    const int size = FormatKey(journal.keys[i].key, notation);
    if (size == 0) {
      // Clears whatever earlier keys were already written, so a failed call leaves an empty string
      // and not half a link.
      if (capacity > 0) out[0] = '\0';
      return -1;
    }
    // Keys are written whole and in order, so that a cut notation still reads.
    if (written == length && length + std::size_t(size) < capacity) {
      // The strict comparison above keeps a byte for the terminator. With capacity 5 and notations
      // of 1, 6 and 1 bytes, the first is written, the second would reach 7 and is dropped, and
      // the third is dropped too because written (1) no longer equals length (7). The result is 8.
      std::memcpy(out + length, notation, std::size_t(size));
      written += std::size_t(size);
    }
    length += std::size_t(size);
  }
  if (capacity > 0) out[written] = '\0';
  return int(length);
}

std::unique_ptr<Journal> CopyOfJournal() { return std::make_unique<Journal>(journal); }

void StateTakingDevice::Present(Screen& shown) {
  // The rows are read before the base class gets the screen, which it may change through the
  // reference.
  if (presents++ == 0) firstPresentRows = shown.dirtyRows;
  HeadlessDevice::Present(shown);
}

void StateTakingDevice::End(int exitCode) {
  // Must come before the base call, which does not return.
  atEnd = CaptureRunState();
  HeadlessDevice::End(exitCode);
}

Stream StreamFromBytes(const std::vector<uint8_t>& bytes) {
  // The first byte gives the setup and the rest the keys; an empty stream counts as setup byte 0
  // without keys. The predict flag and the numbers keep their defaults for the caller to set.
  Stream stream{SetupFromByte(bytes.empty() ? 0 : bytes[0]), {}};
  if (bytes.size() > 1) stream.keys = KeysFromBytes(bytes.data() + 1, bytes.size() - 1);
  return stream;
}

// Leaves predictMode alone, so a mode set before the call survives it.
void FreshProcess() {
  machine = {};
  for (Menu& menu : menus) menu = {};
  currentMenu = 0;
  lastKey = 0;
  ScreenType = 0;
  colours = {};
  rememberedFg = rememberedBg = 0;
  for (Glyph& glyph : savedGlyphs) glyph = {};
  predictions = {};
}

RunResult RunLive(StateTakingDevice& device, const Stream& stream) {
  device.screenType = stream.setup.screenType;
  device.keysPerPause = stream.setup.keysPerPause;
  device.timeOfDay = stream.setup.timeOfDay;
  device.keys.assign(stream.keys.begin(), stream.keys.end());
  // Stays set after the run, so that the replays that follow run in the same mode; CheckStream
  // switches it off at the end.
  predictMode = stream.predict;
  FreshProcess();
  return RunProgram(device, 1, [&] { SetStartNumbers(stream.numbers); });
}

// The caller's prepare loads the keys, seed time and numbers. As the device has no keys itself,
// the run stops at the first prompt the replay leaves open, which gives the one state the checks
// expect.
RunResult RunReplay(StateTakingDevice& device, const std::function<void()>& prepare) {
  device.timeOfDay = {1, 2, 3, 4};
  FreshProcess();
  return RunProgram(device, 1, prepare);
}
