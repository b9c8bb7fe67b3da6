// The web device over the page's script (page.js): a few calls out to it, none back in.
#include "platform/web/web.h"

#include <emscripten.h>

#include <cstdio>
#include <iterator>
#include <string_view>

#include "console/codepage.h"
#include "console/journaldevice.h"
#include "console/keys.h"
#include "console/screen.h"
#include "machine/predict.h"
#include "platform/options.h"

// The page's side. The page never calls into the program: it hands over keys and ends waits
// only by resolving the promise that the program waits on. (JavaScript, which clang-format
// would take for C++.)
// clang-format off
EM_JS(void, JsOpen, (const Rgba* pixels, int width, int height, int cellHeight, int blinkMs),
      { Module.page.open(HEAPU8, pixels, width, height, cellHeight, blinkMs); });
EM_JS(void, JsPresent,
      (uint32_t rows, int column, int row, int shape, int colour, double renderMs),
      { Module.page.present(rows >>> 0, column, row, shape, colour, renderMs); });
EM_JS(void, JsScreenText, (const char* all), { Module.page.screenText(UTF8ToString(all)); });
EM_JS(void, JsAnnounce,
      (const char* text, const char* menuTitle, const char* menuItem, bool moved), {
  Module.page.announce(UTF8ToString(text), UTF8ToString(menuTitle), UTF8ToString(menuItem), moved);
});
EM_JS(int, JsTakeKey, (char* out, int capacity), {
  var text = Module.page.takeKey();
  return text === null ? 0 : stringToUTF8(text, out, capacity);
});
EM_ASYNC_JS(void, JsWaitKey, (), { await Module.page.waitKey(); });
EM_JS(void, JsKeyRead, (int code, int scan), { Module.page.keyRead(code, scan); });
EM_ASYNC_JS(void, JsSleep, (int ms), { await Module.page.sleep(ms); });
EM_JS(void, JsBell, (), { Module.page.bell(); });
EM_JS(void, JsEnded, (int exitCode, int keysLeft), { Module.page.ended(exitCode, keysLeft); });
EM_JS(void, JsJournalKey, (const char* notation, bool answered), {
  Module.page.journalKey(UTF8ToString(notation), !!answered);
});
EM_JS(void, JsPrompt, (int keys, int backTarget, bool stopped, const char* seedTime, bool anyKey), {
  Module.page.prompt(keys, backTarget, stopped, UTF8ToString(seedTime), anyKey);
});
EM_JS(void, JsJournalNumbers, (const char* accumulator, const char* cell8, const char* input), {
  Module.page.journalNumbers({
    accumulator: UTF8ToString(accumulator),
    cell8: UTF8ToString(cell8),
    input: UTF8ToString(input)
  });
});
EM_JS(void, JsPredictions,
      (bool on, bool questionStands, const char* choices, const int* tallies, int finished,
       bool runEnded), {
  var counts = HEAP32.subarray(tallies >> 2, (tallies >> 2) + 6);
  Module.page.predictPrompt({
    on: !!on,
    questionStands: !!questionStands,
    choices: UTF8ToString(choices).split("\n"),
    run: {asked: counts[0], answered: counts[1], right: counts[2]},
    session: {asked: counts[3], answered: counts[4], right: counts[5]},
    finished: finished,
    runEnded: !!runEnded
  });
});
EM_ASYNC_JS(void, JsSuspendForever, (), { await new Promise(function(){}); });
EM_JS(void, JsRefused,
      (const char* kind, const char* option, const char* value, const char* other,
       const char* reason), {
  Module.page.refused({
    kind: UTF8ToString(kind),
    option: UTF8ToString(option),
    value: value ? UTF8ToString(value) : null,
    otherValue: other ? UTF8ToString(other) : null,
    reason: UTF8ToString(reason)
  });
});
EM_JS(void, JsMomentNote,
      (const char* kind, const char* option, const char* value, const char* other), {
  Module.page.momentNote({
    kind: UTF8ToString(kind),
    option: UTF8ToString(option),
    value: UTF8ToString(value),
    otherValue: other ? UTF8ToString(other) : null
  });
});
EM_JS(void, JsBadKeys,
      (const char* fault, int position, const char* piece, int pieceLength, const char* names,
       int namesLength), {
  Module.page.momentNote({
    kind: "badKeys",
    option: "keys",
    fault: UTF8ToString(fault),
    position: position,
    piece: UTF8ToString(piece, pieceLength),
    names: UTF8ToString(names, namesLength)
  });
});
EM_JS(void, JsTooManyKeys, (int limit), {
  Module.page.momentNote({kind: "tooManyKeys", option: "keys", limit: limit});
});
// clang-format on

namespace {

// The page sends a key as a name of the key notation ("up", "ctrl-c") or as the one character
// it types.
bool PageKey(std::string_view text, Key& key) {
  std::size_t end = 0;
  char32_t character = text.empty() ? 0 : DecodeUtf8(text, end);
  if (end == text.size()) return KeyTyping(character, key);
  return KeyNamed(text, key);
}

}  // namespace

WebDevice::WebDevice(uint8_t screenType) : Device(screenType) {
  JsOpen(frame.pixels, FrameWidth(screenType), FrameHeight(screenType), CellHeight(screenType),
         cursorBlinkMs);
}

// The frame is drawn with the cursor off: the page blinks the cursor over it, so that the
// program need not run for the blink.
void WebDevice::Present(Screen& screen) {
  shown = &screen;
  double start = emscripten_get_now();
  uint32_t rows = UpdateFrame(frame, screen, false);
  double renderMs = emscripten_get_now() - start;
  if (rows) {
    ScreenText(screen, 1, screenRows, allText);
    JsScreenText(allText);
    ReadSpokenScreen(screen, spoken);
  }
  Rgba colour{};
  if (screen.cursorRow >= 1 && screen.cursorRow <= screenRows && screen.cursorColumn >= 1 &&
      screen.cursorColumn <= screenColumns)
    colour = palette[screen.cells[screen.cursorRow - 1][screen.cursorColumn - 1].attribute & 0x0F];
  JsPresent(rows, screen.cursorColumn, screen.cursorRow, screen.cursorShape,
            colour.r << 16 | colour.g << 8 | colour.b, renderMs);
}

bool WebDevice::TakeKey() {
  char text[16];
  while (!hasNext) {
    int length = JsTakeKey(text, sizeof text);
    if (length <= 0) return false;
    hasNext = PageKey({text, std::size_t(length)}, next);
  }
  return true;
}

// The page words the menu bar: as it comes with its title and how to use it, as its highlight
// moves with the item alone.
void WebDevice::Announce() {
  if (Announcement(spoken, heard, announcement) < 0) return;
  bool menu = MenuChanged(spoken, heard);
  bool moved = menu && *spoken.menuItem && *heard.menuItem;
  // An empty one clears what the page held.
  JsAnnounce(announcement, menu ? spoken.menuTitle : "", menu ? spoken.menuItem : "", moved);
  heard = spoken;
}

// The typed-ahead keys are left out: a link need not carry them, as the program only read them
// to throw them away.
void WebDevice::ShareJournal() {
  for (; sharedKeys < journal.length; ++sharedKeys) {
    const JournalKey& recorded = journal.keys[sharedKeys];
    char notation[keyNotationLimit + 1];
    int length = recorded.typedAhead ? 0 : FormatKey(recorded.key, notation);
    notation[length] = '\0';
    JsJournalKey(notation, AnsweredKey(sharedKeys));
  }
  char seedTime[9] = "";
  if (journal.hasSeedTime) FormatTimeOfDay(journal.seedTime, seedTime);
  // As the options write them, "" for one not given.
  const StartNumbers& given = journal.numbers;
  char numbers[3][8] = {};
  if (given.hasAccumulator) std::snprintf(numbers[0], sizeof numbers[0], "%d", given.accumulator);
  if (given.hasCell8) std::snprintf(numbers[1], sizeof numbers[1], "%d", given.cell8);
  if (given.hasInput) std::snprintf(numbers[2], sizeof numbers[2], "%d", given.input);
  JsJournalNumbers(numbers[0], numbers[1], numbers[2]);
  int back = shown ? BackTarget(journal, ScreenSignature(*shown)) : noBackTarget;
  JsPrompt(journal.length, back, journal.stopped, seedTime, shown && AsksForAnyKey(*shown));
}

// The predict mode as it stands at this prompt: the choices' texts for the keys to tap, the
// tallies, and the entries run to their end (bit e for entry e).
void WebDevice::SharePredictions() {
  char choices[choiceCount * (sizeof(ChoiceWord{}.chars) * 3 + 1)];
  int used = 0;
  for (int i = 0; i < choiceCount; ++i) {
    if (i > 0) choices[used++] = '\n';
    if (!predictions.questionStands) continue;
    for (char code : std::string_view(ChoiceText(predictions.question.choices[i])))
      used += EncodeUtf8(cp865Unicode[uint8_t(code)], choices + used);
  }
  choices[used] = '\0';
  const Tally &run = predictions.run, &session = predictions.session;
  const int tallies[] = {run.asked,     run.answered,     run.right,
                         session.asked, session.answered, session.right};
  int finished = 0;
  for (int entry = 0; entry < entryCount; ++entry)
    finished |= int(predictions.finished[entry]) << entry;
  JsPredictions(predictMode, predictions.questionStands, choices, tallies, finished,
                predictions.runEnded);
}

// Only at a key: the pauses of a step would cut its sentences into pieces. The predict mode
// first, which the sentences at a run's end add its tally to.
Key WebDevice::ReadKey() {
  SharePredictions();
  Announce();
  ShareJournal();
  while (!TakeKey()) JsWaitKey();
  hasNext = false;
  JsKeyRead(next.code, next.scan);
  return next;
}

bool WebDevice::KeyWaiting() { return TakeKey(); }

void WebDevice::Pause(int ms) {
  if (ms > 0) JsSleep(ms);
}

void WebDevice::Bell() { JsBell(); }

void WebDevice::End(int exitCode) {
  JsEnded(exitCode, ReplayKeysLeft());
  for (;;) JsSuspendForever();
}

void RefuseOptions(const Options& options) {
  static constexpr const char* kinds[] = {
      "none",     "unknownOption", "ambiguousOption", "missingValue", "unexpectedValue",
      "badValue", "givenTwice",    "needsOption",     "sameOutput",   "extraArgument"};
  static_assert(std::size(kinds) == Refusal::extraArgument + 1);
  const Refusal& refusal = options.refusal;
  JsRefused(kinds[refusal.kind], refusal.option, refusal.value, refusal.otherValue, options.error);
}

void NoteMoment(MomentNote note, const char* option, const char* value, const char* other) {
  static constexpr const char* kinds[] = {"badTime", "givenTwice"};
  JsMomentNote(kinds[int(note)], option, value, other);
}

void NoteBadKeys(const char* script) {
  static constexpr const char* faults[] = {"none", "unknownName", "unclosedName", "outsideCodePage",
                                           "notUtf8"};
  KeyScriptError error = FindKeyScriptError(script);
  static_assert(std::size(faults) == int(KeyScriptFault::notUtf8) + 1);
  JsBadKeys(faults[int(error.fault)], int(error.position), error.piece.data(),
            int(error.piece.size()), keyNameList.data(), int(keyNameList.size()));
}

void NoteTooManyKeys(int limit) { JsTooManyKeys(limit); }
