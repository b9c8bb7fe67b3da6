// Every text the system shows, one record per language, the list of languages and the chosen one.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/console.h"

// One language's texts in code page 865 (written with the _cp literal), each standing where the
// Danish text of the same field stands and no wider than the field allows. Index 0 of the
// numbered tables is unused, as in the instruction tables they fill.
struct Texts {
  // The instruction tables: the entries' names, the micro-operations, the explanations of row 25,
  // the words of a bus transfer's two sides on row 23, the pulses' words on row 24 and the short
  // name under each pulse sign.
  Text instructionNames[15];
  Text microOperationTexts[24];
  Text explanations[30];
  Text senderDescriptions[6];
  Text receiverDescriptions[9];
  Text pulseDescriptions[11];
  Text pulseLabels[11];

  // The left column above the micro-steps: rows 7 and 8, and rows 10 to 12 below the
  // instruction line.
  Text cellLine, containsLine;
  Text consistsLine, stepsLine, stepsRule;

  // The executor: the captions of rows 23 to 25, its key prompts, and its one error.
  Text busCaption, otherCaption, explanationCaption;
  Text spacePrompt, startPrompt, nextPrompt;
  Text endedPrompt, escapePrompt;  // after the last step
  Text divideByZero;

  // The predict mode on rows 2 to 4, each % standing for a word the program puts in: the
  // question (what changes), a memory cell's name (its number), the choice of a division by 0,
  // the verdicts (what changed and its value; a division by 0 whole) and a run's tally (the
  // right answers, the answers).
  Text predictQuestion, cellName, errorWord;
  Text rightVerdict, wrongVerdict, skippedVerdict, wrongError, skippedError;
  Text tally;

  // The panel's labels: the words, and the memory's data and address registers as the
  // language's textbooks abbreviate them (the machine itself calls them LDR and LAR).
  Text cpuLabel, busLabel, memoryLabel, ioPortLabel;
  Text memoryDataLabel, memoryAddressLabel;

  // The word at the right end of the title bar, and the title screen's line under the logo.
  Text titleBarWord, titleSubtitle;

  // The menu bar: its title and its three items, whose first letters are their hot keys.
  Text menuTitle;
  Text menuLabels[3];

  // Instruction selection: row 23's caption, row 24's key hints, and what the four
  // conditional-jump entries add on row 23 and on row 6.
  Text currentCaption, arrowsHint, escapeHint;
  Text conditionSuffixes[4];
  Text conditionLines[4];

  // The message line's key prompt and the start of the one error report.
  Text pressAKey, programmingError;

  // The quit dialog: its title, the question's two lines and the goodbye line.
  Text quitTitle, quitQuestion, quitAnswers, goodbye;

  // The title screen's prompt.
  Text titlePrompt;

  // The terminal's notice of a screen that is too small, in UTF-8: printf formats of the
  // terminal's columns and rows (%d, in that order), shown one below the other; nullptr for none.
  const char* sizeNotice[2];
};

// The languages by name; a language is one more file with its table and one more line here.
extern const Texts danish, english;
struct Language {
  std::string_view name;
  const Texts* texts;
};
inline constexpr Language languages[] = {{"da", &danish}, {"en", &english}};

// The language the program shows: Danish until a device's main chooses another, before the
// program entry runs.
extern const Texts* texts;

// The language of that name, or nullptr.
const Texts* FindLanguage(std::string_view name);

// The text in UTF-8 with a line end, for a device that writes it outside the screen; cut to fit.
void Utf8Line(Text text, char* out, std::size_t size);
