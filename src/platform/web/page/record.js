// The page's one record, tobul: the signals the tests and benchmarks read, the program's calls
// and what the page's files share. Each file after this one adds its part to it.
'use strict';

// The program's calls are the record's lowerCamelCase functions (open, present, takeKey...);
// the operations one file gives the others are UpperCamelCase (FocusScreen, BarButton...). The
// program calls the page; it never calls into the program, and nothing of the page runs while
// the program waits but the event that ends the wait and the cursor's blink.
var tobul = {
  // What the tests and benchmarks read: the page's own signals, never a guess of time.
  running: false,
  waiting: null,  // "key" or "pause" while the program waits
  keyWaits: 0,    // how often the program has waited for a key with none queued
  keyCount: 0,    // keys the program has read
  frames: 0,      // presents that drew rows
  firstFrameAt: 0,
  startedAt: 0,    // when the running instance was started
  shownAt: null,   // when it first drew (after the keys it replayed)
  keyWaitAt: 0,    // when the program last began to wait for a key
  anyKey: false,   // the program waits at a prompt that takes any key
  fullFrame: null,  // the last full frame's times: {renderMs, putMs}
  cursor: null,     // where the program last put the cursor: {column, row, shape, colour}
  exitCode: null,
  keysRead: [],  // the last PC codes the program read, [code, scan]
  bells: {rung: 0, tones: 0, flashes: 0},  // rung at once; a tone or flash when it sounds
  cursorDrawn: false,
  lastPauseMs: null,
  languages: ['da', 'en'],  // the names the page has words for; the first is the default
  worker: null,             // the worker's registration once it has one

  // What the files share.
  texts: null,            // the page's words in each language, under its name
  language: null,         // the page's language, one of languages
  words: null,            // its table of texts
  languageArguments: [],  // the program's --lang: the address's, or the switch's
  languageChosen: false,  // whether the address or the switch chose it, so that a link carries it
  numberArguments: [],     // the program's --accumulator, --cell8, --input: the address's or Tal's
  numbersFromForm: false,  // Tal gave them, so that a refusal names its field
  keyQueue: [],           // the keys the program has not read yet, in the key notation
  journal: null           // the running instance's journal as it hands it over at each prompt
};
