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

  // What a module of its own (a course package's) reads of the predict mode, plain data that the
  // page keeps current at every prompt of the running instance:
  //   on: the program asks before each micro-step whose result the screen shows (?predict=1,
  //     the bar's Gæt);
  //   questionStands: a question waits at this prompt for 1 to 4, or the space bar to skip it;
  //   choices: the four values it offers, as the screen shows them ("520", "fejl"), while it
  //     stands, else four empty texts;
  //   run, session: {asked, answered, right} of the current (or last) run of Udfør ordre and of
  //     every run since this instance started, its replayed keys included: a skipped question
  //     is asked and not answered;
  //   finished: 15 booleans, one for each entry of Skift Ordre in its order (TOM, STOP, HENT,
  //     ...), true where a run of it has reached "Ordre slut" in the mode in this instance's
  //     journal.
  // A fresh instance (Start igen, Tilbage, the language switch, Gæt) starts from none of it.
  predict: null,
  // Functions the page calls as listener(tobul.predict, why): after each update with 'prompt',
  // and with 'restart' when a fresh instance replaces the running one, before it starts and with
  // the replaced one's last state, so that a listener can keep that instance's tally.
  predictListeners: [],

  // What the files share.
  texts: null,            // the page's words in each language, under its name
  language: null,         // the page's language, one of languages
  words: null,            // its table of texts
  languageArguments: [],  // the program's --lang: the address's, or the switch's
  languageChosen: false,  // whether the address or the switch chose it, so that a link carries it
  numberArguments: [],     // the program's --accumulator, --cell8, --input: the address's or Tal's
  numbersFromForm: false,  // Tal gave them, so that a refusal names its field
  predicting: false,      // whether the predict mode is asked for: by the address, or by Gæt
  predictArguments: [],   // the program's --predict: the address's, or Gæt's
  keyQueue: [],           // the keys the program has not read yet, in the key notation
  journal: null           // the running instance's journal as it hands it over at each prompt
                          // (an empty one from the start, journal.js)
};
