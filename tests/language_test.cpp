// The languages' tables against the fields of the screen, and the program in English beside Danish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "machine/microprograms.h"
#include "machine/predict.h"
#include "scenario.h"
#include "texts/texts.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The tables

// One text of a language with the width of its field, and the Danish text of the same field.
struct Fitting {
  std::string name;
  std::string text, danishText;
  std::size_t width;
  bool exact;  // padded to the width, because what follows or the cursor stands behind it
};

// Every text the screen shows, each with the width its field gives: the widest Danish text of a
// table that is written at one place, else the Danish text's own width.
std::vector<Fitting> Fittings(const Texts& t) {
  const Texts& d = danish;
  std::vector<Fitting> all;
  auto widest = [](const Text* texts, int first, int last) {
    std::size_t width = 0;
    for (int i = first; i <= last; ++i) width = std::max(width, texts[i].size());
    return width;
  };
  auto place = [&](const char* name, const Text* texts, const Text* danishTexts, int first,
                   int last, std::size_t width) {
    for (int i = first; i <= last; ++i)
      all.push_back({std::string(name) + "[" + std::to_string(i) + "]", std::string(texts[i]),
                     std::string(danishTexts[i]), width, false});
  };
  auto table = [&](const char* name, const Text* texts, const Text* danishTexts, int first,
                   int last) {
    place(name, texts, danishTexts, first, last, widest(danishTexts, first, last));
  };
  auto own = [&](const char* name, Text text, Text danishText, bool exact = false) {
    all.push_back({name, std::string(text), std::string(danishText), danishText.size(), exact});
  };

  table("instructionNames", t.instructionNames, d.instructionNames, 0, 14);  // the name's slot
  table("microOperationTexts", t.microOperationTexts, d.microOperationTexts, 1, 23);
  table("explanations", t.explanations, d.explanations, 1, 29);                 // row 25 from 37
  table("pulseDescriptions", t.pulseDescriptions, d.pulseDescriptions, 1, 10);  // row 24
  table("pulseLabels", t.pulseLabels, d.pulseLabels, 1, 10);  // erased by six blanks
  // A description holds at most 25 characters; row 23 joins the two sides (below).
  place("senderDescriptions", t.senderDescriptions, d.senderDescriptions, 1, 5, 25);
  place("receiverDescriptions", t.receiverDescriptions, d.receiverDescriptions, 1, 8, 25);

  // Row 23 of every step with a bus transfer, as the executor joins its two sides.
  std::size_t widestJoin = 0;
  for (const Texts* language : {&d, &t})
    for (const Microprogram& program : microprograms)
      for (int i = 0; i < program.stepCount; ++i) {
        if (program.sender[i] == 0) continue;
        std::string join = std::string(language->senderDescriptions[program.sender[i]]) + ", " +
                           std::string(language->receiverDescriptions[program.receiver[i]]);
        if (language == &d) {
          widestJoin = std::max(widestJoin, join.size());
        } else {
          all.push_back({"row 23 of a transfer", join, "", widestJoin, false});
        }
      }
  // Row 23 of instruction selection: the name and, for a conditional jump, its suffix.
  std::size_t widestEntry = 0;
  for (int entry = 11; entry <= 14; ++entry)
    widestEntry = std::max(
        widestEntry, d.instructionNames[entry].size() + d.conditionSuffixes[entry - 11].size());
  for (int entry = 11; entry <= 14; ++entry)
    all.push_back(
        {"row 23 of entry " + std::to_string(entry),
         std::string(t.instructionNames[entry]) + std::string(t.conditionSuffixes[entry - 11]), "",
         widestEntry, false});
  // Row 4: the report and the key prompt behind it.
  own("row 4 of the division by zero",
      std::string(t.programmingError) + std::string(t.divideByZero) + std::string(t.pressAKey),
      std::string(d.programmingError) + std::string(d.divideByZero) + std::string(d.pressAKey));

  own("cellLine", t.cellLine, d.cellLine);
  own("containsLine", t.containsLine, d.containsLine);
  own("consistsLine", t.consistsLine, d.consistsLine);
  own("stepsLine", t.stepsLine, d.stepsLine);
  own("stepsRule", t.stepsRule, d.stepsRule, true);
  // The caption band of rows 23 to 25 keeps its width; the descriptions start in column 37.
  own("busCaption", t.busCaption, d.busCaption, true);
  own("otherCaption", t.otherCaption, d.otherCaption, true);
  own("explanationCaption", t.explanationCaption, d.explanationCaption, true);
  own("spacePrompt", t.spacePrompt, d.spacePrompt);
  own("startPrompt", t.startPrompt, d.startPrompt);
  own("nextPrompt", t.nextPrompt, d.nextPrompt);
  own("endedPrompt", t.endedPrompt, d.endedPrompt);
  own("escapePrompt", t.escapePrompt, d.escapePrompt);
  own("divideByZero", t.divideByZero, d.divideByZero);
  own("cpuLabel", t.cpuLabel, d.cpuLabel);
  own("busLabel", t.busLabel, d.busLabel);
  own("memoryLabel", t.memoryLabel, d.memoryLabel);
  own("ioPortLabel", t.ioPortLabel, d.ioPortLabel);
  own("memoryDataLabel", t.memoryDataLabel, d.memoryDataLabel);
  own("memoryAddressLabel", t.memoryAddressLabel, d.memoryAddressLabel);
  own("titleBarWord", t.titleBarWord, d.titleBarWord);  // right-aligned
  own("titleSubtitle", t.titleSubtitle, d.titleSubtitle);
  own("menuTitle", t.menuTitle, d.menuTitle);
  for (int i = 0; i < 3; ++i)
    own(("menuLabels[" + std::to_string(i) + "]").c_str(), t.menuLabels[i], d.menuLabels[i]);
  own("currentCaption", t.currentCaption, d.currentCaption);
  own("arrowsHint", t.arrowsHint, d.arrowsHint);
  own("escapeHint", t.escapeHint, d.escapeHint);
  for (int i = 0; i < 4; ++i) {
    own(("conditionSuffixes[" + std::to_string(i) + "]").c_str(), t.conditionSuffixes[i],
        d.conditionSuffixes[i]);
    // The whole of row 6 of the left column.
    own(("conditionLines[" + std::to_string(i) + "]").c_str(), t.conditionLines[i],
        d.conditionLines[i], true);
  }
  own("pressAKey", t.pressAKey, d.pressAKey);
  own("programmingError", t.programmingError, d.programmingError);
  own("quitTitle", t.quitTitle, d.quitTitle);
  own("quitQuestion", t.quitQuestion, d.quitQuestion);
  own("quitAnswers", t.quitAnswers, d.quitAnswers);
  own("goodbye", t.goodbye, d.goodbye);
  own("titlePrompt", t.titlePrompt, d.titlePrompt, true);  // the cursor stands behind it

  // The predict mode's rows 2 to 4 at their widest: every name a question asks about, four values
  // of six characters or the error among them, the longest verdicts with a nine-step tally.
  const Texts* shown = texts;
  texts = &t;
  const Predictions saved = predictions;
  auto row = [&](const std::string& name, Text text) {
    all.push_back({name, std::string(text), "", 80, false});
  };
  Question q{};
  for (int i = 0; i < choiceCount; ++i) q.choices[i] = -32768 + i;
  std::vector<Question> asked;
  for (Register r : {Register::X, Register::Y, Register::A, Register::P, Register::I,
                     Register::ioPort, Register::LDR, Register::LAR}) {
    q.reg = r;
    asked.push_back(q);
  }
  q.isCell = true;
  for (int16_t cell = 4; cell <= 8; ++cell) {
    q.cell = cell;
    asked.push_back(q);
  }
  q.choices[3] = errorValue;
  asked.push_back(q);
  for (const Question& each : asked) {
    int first[choiceCount], last[choiceCount];
    row("row 2 of a question", QuestionLine(each));
    row("row 3 of a question", ChoicesLine(each, first, last));
    predictions.asked = true;
    predictions.question = each;
    predictions.run = {9, 9, 9};
    for (int answer : {noAnswer, 0, 3}) {
      predictions.answer = answer;
      row("row 4 after a step", VerdictLine(false));
      row("row 4 after the last step", VerdictLine(true));
    }
  }
  predictions = saved;
  texts = shown;
  return all;
}

// A text written without the _cp literal keeps its UTF-8 bytes, which show as two or three
// wrong characters on the screen.
bool HoldsUtf8(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    auto lead = uint8_t(text[i]), next = uint8_t(text[i + 1]);
    if (lead >= 0xC2 && lead <= 0xF4 && (next & 0xC0) == 0x80) return true;
  }
  return false;
}

TEST(Languages, EveryTextFitsItsFieldInCodePage865) {
  for (const Language& language : languages) {
    SCOPED_TRACE(std::string(language.name));
    for (const Fitting& f : Fittings(*language.texts)) {
      if (f.exact) {
        EXPECT_EQ(f.text.size(), f.width) << f.name << ": \"" << f.text << "\"";
      } else {
        EXPECT_LE(f.text.size(), f.width) << f.name << ": \"" << f.text << "\"";
      }
      if (!f.danishText.empty()) {
        EXPECT_FALSE(f.text.empty()) << f.name << " is missing";
      }
      EXPECT_FALSE(HoldsUtf8(f.text)) << f.name << " is UTF-8, not code page 865";
    }
  }
}

// Each % of the predict mode's texts takes one word the program puts in: a literal % would show
// where a word is missing.
TEST(Languages, PredictTextsHaveAPlaceForEachWord) {
  for (const Language& language : languages) {
    const Texts& t = *language.texts;
    const std::pair<Text, long> patterns[] = {
        {t.predictQuestion, 1}, {t.cellName, 1},     {t.errorWord, 0},
        {t.rightVerdict, 0},    {t.wrongVerdict, 2}, {t.skippedVerdict, 2},
        {t.wrongError, 0},      {t.skippedError, 0}, {t.tally, 2}};
    for (auto [pattern, words] : patterns) {
      EXPECT_EQ(std::count(pattern.begin(), pattern.end(), '%'), words)
          << language.name << ": \"" << pattern << "\"";
      EXPECT_FALSE(pattern.empty()) << language.name;
    }
  }
}

// The hot key is an item's first character as stored, compared with the key upper-cased.
TEST(Languages, MenuItemsBeginWithThreeDifferentCapitals) {
  for (const Language& language : languages) {
    const Text* labels = language.texts->menuLabels;
    std::set<char> firsts;
    for (int i = 0; i < 3; ++i) {
      ASSERT_FALSE(labels[i].empty());
      EXPECT_TRUE(labels[i][0] >= 'A' && labels[i][0] <= 'Z') << language.name << " " << i;
      firsts.insert(labels[i][0]);
    }
    EXPECT_EQ(firsts.size(), 3u) << language.name;
  }
}

// The notice is formatted with the terminal's columns and rows and nothing else.
TEST(Languages, SizeNoticeFormatsTakeTheColumnsAndRows) {
  for (const Language& language : languages) {
    const char* const* notice = language.texts->sizeNotice;
    ASSERT_NE(notice[0], nullptr) << language.name;
    for (int i = 0; i < 2; ++i) {
      if (!notice[i]) continue;
      std::string format = notice[i];
      std::size_t first = format.find('%'), second = format.find('%', first + 1);
      ASSERT_NE(second, std::string::npos) << format;
      EXPECT_EQ(format.substr(first, 2) + format.substr(second, 2), "%d%d") << format;
      EXPECT_EQ(format.find('%', second + 1), std::string::npos) << format;
      char line[128];
      EXPECT_LT(std::snprintf(line, sizeof line, notice[i], 9999, 9999), int(sizeof line));
    }
  }
}

TEST(Languages, FoundByNameAndDanishFirst) {
  EXPECT_EQ(FindLanguage("da"), &danish);
  EXPECT_EQ(FindLanguage("en"), &english);
  EXPECT_EQ(FindLanguage("EN"), nullptr);
  EXPECT_EQ(FindLanguage(""), nullptr);
  EXPECT_EQ(languages[0].texts, &danish) << "the default comes first";
  EXPECT_EQ(texts, &danish) << "nothing chose another";
}

TEST(Languages, Utf8LineConvertsAndCuts) {
  char out[32];
  Utf8Line("Ønsker"_cp, out, sizeof out);
  EXPECT_STREQ(out, "Ønsker\n");
  char small[5];
  Utf8Line("æøå"_cp, small, sizeof small);
  EXPECT_STREQ(small, "æ\n") << "a character is never cut in two";
  char one[1];
  Utf8Line("x", one, sizeof one);
  EXPECT_STREQ(one, "");
}

// ---------------------------------------------------------------------------------------------
// The program in both languages on the same keys

// The screen, the bells and the virtual clock whenever the program asks for a key, and at its
// end.
struct Moment {
  Cell cells[screenRows][screenColumns];
  int cursorColumn, cursorRow;
  bool cursorShown;
  int bells;
  long long clockMs;
};

std::vector<Moment> Moments(const std::string& script, const Texts& language) {
  texts = &language;
  HeadlessDevice device;
  device.Type(script);
  std::vector<Moment> moments;
  auto capture = [&] {
    Moment m;
    std::memcpy(m.cells, screen.cells, sizeof m.cells);
    m.cursorColumn = screen.cursorColumn, m.cursorRow = screen.cursorRow;
    m.cursorShown = screen.cursorShape != cursorHidden;
    m.bells = device.bells, m.clockMs = device.clockMs;
    moments.push_back(m);
  };
  device.beforeKey = capture;
  RunResult result = RunProgram(device);
  texts = &danish;
  EXPECT_TRUE(result.ended && result.exitCode == 0) << "the script ends the program";
  capture();
  return moments;
}

// Where the texts stand. Inside these rectangles the languages may differ; everywhere else
// the screen is the same, cell for cell.
struct Field {
  int row, first, last;
};
constexpr Field fields[] = {
    {1, 21, 60},  {1, 76, 80},                 // the title area, the title bar's word
    {3, 1, 11},   {3, 35, 45},  {3, 75, 80},   // the menu items
    {4, 1, 80},                                // the message line
    {6, 1, 18},   {7, 1, 18},   {8, 1, 18},    // the condition line, the listing's head
    {9, 1, 18},   {10, 1, 18},  {11, 1, 18},   // the instruction line and the captions
    {12, 1, 18},  {13, 3, 18},  {14, 3, 18},   // the micro-steps, behind their markers
    {15, 3, 18},  {16, 3, 18},  {17, 3, 18},   //
    {18, 3, 18},  {19, 3, 18},  {20, 3, 18},   //
    {21, 3, 18},                               //
    {6, 28, 30},  {6, 48, 50},  {6, 65, 69},   // the panel's labels
    {21, 26, 33}, {8, 76, 78},  {19, 76, 78},  //
    {12, 37, 42}, {15, 37, 42}, {16, 37, 42},  // the pulse labels under the signs
    {20, 37, 42}, {20, 55, 60},                //
    {23, 1, 35},  {24, 1, 18},                 // the prompts and selection's rows
    {23, 37, 80}, {24, 21, 80}, {25, 21, 80},  // the captions, descriptions, explanations
};
constexpr Field quitBoxLines[] = {{10, 8, 37}, {11, 8, 37}};  // while the box is up
constexpr Field goodbyeLine = {1, 1, 15};                     // at the end
constexpr Field subtitleLine = {8, 24, 49};                   // on the title screen

bool IsDanishLetter(uint8_t code) {
  for (uint8_t letter : {0x91, 0x92, 0x9B, 0x9D, 0x86, 0x8F})  // æ Æ ø Ø å Å
    if (code == letter) return true;
  return false;
}
bool IsLetter(uint8_t code) {
  return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
         (code >= 0x80 && code <= 0xA5);
}

// A word spelled out letter by letter ("M I K R O"), three letters or more, each alone between
// single blanks, as the word it spells.
std::string Unspaced(std::string_view text) {
  auto alone = [&](std::size_t k) {
    return k < text.size() && IsLetter(uint8_t(text[k])) &&
           (k == 0 || !IsLetter(uint8_t(text[k - 1]))) &&
           (k + 1 == text.size() || !IsLetter(uint8_t(text[k + 1])));
  };
  std::string out;
  for (std::size_t k = 0; k < text.size();) {
    std::size_t last = k;
    while (alone(last) && last + 1 < text.size() && text[last + 1] == ' ' && alone(last + 2))
      last += 2;
    if (alone(k) && last - k >= 4) {
      for (std::size_t i = k; i <= last; i += 2) out += text[i];
      k = last + 1;
    } else {
      out += text[k++];
    }
  }
  return out;
}

std::set<std::string> Words(std::string_view spaced) {
  const std::string text = Unspaced(spaced);
  std::set<std::string> words;
  std::string word;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && IsLetter(uint8_t(text[i]))) {
      word += text[i];
    } else if (!word.empty()) {
      words.insert(word);
      word.clear();
    }
  }
  return words;
}

// The words of the Danish texts that the English screen must not show. What both languages
// write the same way may stay: the machine's names and the notation of the micro-steps. The
// memory's registers are not among them: English names them MDR and MAR.
std::set<std::string> DanishWords() {
  const std::set<std::string> shared = {
      "A", "ADD", "ALU", "BUS",  "CPU",  "DIV",  "ESC",   "addition", "bus",  "menu",
      "n", "I",   "IF",  "MULT", "O",    "P",    "STOP",  "SUB",      "THEN", "TOBUL",
      "X", "Y",   "add", "div",  "mult", "port", "start", "stop",     "sub"};
  std::set<std::string> words;
  for (const Fitting& f : Fittings(danish))
    for (const std::string& word : Words(f.text))
      if (!shared.contains(word)) words.insert(word);
  return words;
}

std::string RowOf(const Moment& m, int row) {
  std::string text;
  for (const Cell& cell : m.cells[row - 1]) text += char(cell.code);
  return text;
}

// The English moment beside the Danish one: no Danish word, the same picture outside the
// fields, the English texts inside them in the colours of the Danish ones, the same bells and
// time, and the cursor where it shows.
void CompareMoments(const Moment& da, const Moment& en, bool first, bool last,
                    const std::string& where) {
  static const std::set<std::string> danishWords = DanishWords();
  for (int row = 1; row <= screenRows; ++row) {
    std::string text = RowOf(en, row);
    for (const std::string& word : Words(text))
      EXPECT_FALSE(danishWords.contains(word)) << where << " row " << row << ": " << word;
    for (char c : text) EXPECT_FALSE(IsDanishLetter(uint8_t(c))) << where << " row " << row;
  }

  bool inField[screenRows][screenColumns] = {};
  std::vector<Field> shown(std::begin(fields), std::end(fields));
  if (da.cells[9 - 1][7 - 1].code == 201) shown.insert(shown.end(), quitBoxLines, quitBoxLines + 2);
  if (first) shown.push_back(subtitleLine);
  if (last) shown.push_back(goodbyeLine);
  for (const Field& f : shown) {
    std::set<uint8_t> danishColours;
    for (int c = f.first; c <= f.last; ++c) {
      inField[f.row - 1][c - 1] = true;
      const Cell& cell = da.cells[f.row - 1][c - 1];
      if (cell.code != ' ') danishColours.insert(cell.attribute);
    }
    for (int c = f.first; c <= f.last; ++c) {
      const Cell& cell = en.cells[f.row - 1][c - 1];
      if (cell.code != ' ') {
        EXPECT_TRUE(danishColours.contains(cell.attribute))
            << where << " the text at " << c << "," << f.row << " in colour "
            << int(cell.attribute);
      }
    }
  }
  int differences = 0;
  for (int r = 0; r < screenRows; ++r)
    for (int c = 0; c < screenColumns; ++c) {
      if (inField[r][c]) continue;
      const Cell &a = da.cells[r][c], &b = en.cells[r][c];
      if ((a.code != b.code || a.attribute != b.attribute) && differences++ < 5)
        ADD_FAILURE() << where << " differs at " << c + 1 << "," << r + 1 << ": " << int(a.code)
                      << "/" << int(a.attribute) << " against " << int(b.code) << "/"
                      << int(b.attribute);
    }
  EXPECT_EQ(da.bells, en.bells) << where;
  EXPECT_EQ(da.clockMs, en.clockMs) << where << ": the timing is the same";
  EXPECT_EQ(da.cursorShown, en.cursorShown) << where;
  if (da.cursorShown) {
    EXPECT_EQ(da.cursorColumn, en.cursorColumn) << where;
    EXPECT_EQ(da.cursorRow, en.cursorRow) << where;
  }
}

// The English run's moments, each compared with the Danish run's.
std::vector<Moment> RunInBothLanguages(const std::string& script) {
  std::vector<Moment> da = Moments(script, danish), en = Moments(script, english);
  EXPECT_EQ(da.size(), en.size()) << "the same keys lead through the same prompts";
  for (std::size_t i = 0; i < std::min(da.size(), en.size()); ++i)
    CompareMoments(da[i], en[i], i == 0, i + 1 == da.size(), "prompt " + std::to_string(i));
  return en;
}

std::string Repeat(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

// Keys that mean the same in both languages: the arrows, Enter, ESC, space, n and y. From the
// title, through the selection of the entry (start-up selects 2) and every step of its run, to
// the quit dialog, declined once and then accepted.
std::string RunOfEntry(int entry) {
  return "x<enter>" + Repeat("<down>", (entry - 2 + entryCount) % entryCount) + "<esc><enter>" +
         Repeat("<space>", microprograms[entry].stepCount) + "<esc><esc>n<esc>y";
}

TEST(English, EveryEntryRunsWithoutADanishWordInTheDanishLayout) {
  for (int entry = 0; entry < entryCount; ++entry) {
    SCOPED_TRACE("entry " + std::to_string(entry));
    RunInBothLanguages(RunOfEntry(entry));
  }
}

// A division by zero: A = 0 from the taken zero jump, stored in cell 8 by the store
// instruction, then divided by; the report waits for a key in the middle of step 9.
TEST(English, DivisionByZeroReportsInEnglish) {
  const std::string select = "<left><enter>";
  std::vector<Moment> en = RunInBothLanguages(
      "x<enter>" + Repeat("<down>", 9) + "<esc>" + select + Repeat("<up>", 8) + "<esc><enter>" +
      Repeat("<space>", 7) + "<esc>" + select + Repeat("<down>", 4) + "<esc><enter>" +
      Repeat("<space>", 10) + "<esc><esc>y");
  const std::string report = "Programming error: div by 0 - Press any key ";
  EXPECT_TRUE(std::any_of(en.begin(), en.end(), [&](const Moment& m) {
    return RowOf(m, 4).starts_with(report);
  })) << "the report was reached";
}

// The English words an English class reads, at their places on the screen in both languages:
// the memory's registers as MDR and MAR in the labels, the micro-steps, the bus and the
// explanations, the title's words, one name for the increment step, and the explanations of
// the loads, the stores, the stop, the output and the jump. Each is padded to the wider of the
// two, so that nothing of a longer text is left behind.
TEST(English, ItsOwnWordsStandWhereTheDanishOnesStand) {
  struct Place {
    int column, row;
    Text danish, english;
  };
  struct Case {
    const char* what;
    std::string keys;
    std::vector<Place> places;
  };
  // From the menu bar: the entry that many arrows away from LOAD, then the run to its step.
  auto run = [](const char* arrow, int arrows, int steps) {
    return "x<enter>" + Repeat(arrow, arrows) + "<esc><enter>" + Repeat("<space>", steps);
  };
  const Case cases[] = {
      {"the title screen",
       "",
       {{24, 8, "M I K R O    M A S K I N E", "M I C R O    M A C H I N E"}}},
      {"the menu bar with LOAD listed",
       "x",
       {{1, 1, "TOBUL", "TOBUL"},
        {76, 1, "MIKRO", "MICRO"},
        {76, 8, "LDR", "MDR"},
        {76, 19, "LAR", "MAR"},
        {3, 13, "LAR:=P", "MAR:=P"},
        {3, 14, "læs lager"_cp, "read memory"},
        {3, 15, "I:=LDR", "I:=MDR"},
        {3, 16, "tæl i P"_cp, "increment P"},
        {3, 17, "LAR:=I", "MAR:=I"},
        {3, 19, "A:=LDR", "A:=MDR"}}},
      {"step 1",
       run("", 0, 1),
       {{37, 23, "P sender til bus, LAR modtager fra bus", "P sends to bus, MAR loads from bus"}}},
      {"step 2",
       run("", 0, 2),
       {{37, 25, "Ordren er læst og står nu i LDR"_cp, "The instruction has been read into MDR"}}},
      {"step 3",
       run("", 0, 3),
       {{37, 23, "LDR sender til bus, I modtager fra bus", "MDR sends to bus, I loads from bus"},
        {37, 25, "Ordren står nu i I (Instruktionsregister)"_cp,
         "Instruction is in I (instruction register)"}}},
      {"step 4, the pulse on P",
       run("", 0, 4),
       {{37, 24, "tælleimpuls til P"_cp, "increment pulse to P"},
        {37, 15, "  tæl"_cp, "  inc"}}},  // under the sign's stem in column 40
      {"LOAD's last step",
       run("", 0, 7),
       {{37, 25, "Den hentede celle står nu i A. "_cp, "The cell's value is now in A. "}}},
      {"STO's transfer to the memory",
       run("<down>", 1, 6),
       {{3, 18, "LDR:=A", "MDR:=A"},
        {37, 23, "A sender til bus, LDR modtager fra bus", "A sends to bus, MDR loads from bus"}}},
      {"STOP's pulse", run("<up>", 1, 5), {{37, 24, "Stopimpuls til CPU", "stop pulse to CPU"}}},
      {"OUT's transfer to the I/O-port",
       run("<down>", 7, 7),
       {{3, 19, "I/O-port:=LDR", "I/O-port:=MDR"},
        {37, 23, "LDR sender til bus, I/O-port modtag fra bus",
         "MDR sends to bus, I/O-port loads from bus"},
        {37, 25, "Tallet læst fra lageret står nu i I/O-port"_cp,
         "The number from memory is in the I/O-port"}}},
      {"JMP's jump",
       run("<down>", 8, 5),
       {{37, 25, "P er sat til hopordrens adresse"_cp,
         "P is set to the address in the instruction"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Texts* language : {&danish, &english}) {
      texts = language;
      Session session(c.keys);
      texts = &danish;
      ASSERT_FALSE(session.result.ended);
      for (const Place& place : c.places) {
        const std::size_t width = std::max(place.danish.size(), place.english.size());
        std::string expected(language == &danish ? place.danish : place.english);
        expected.resize(width, ' ');
        std::string shown;  // in code page 865, as the tables hold the texts
        for (std::size_t i = 0; i < width; ++i)
          shown += char(CellAt(place.column + int(i), place.row).code);
        EXPECT_EQ(shown, expected) << (language == &danish ? "Danish" : "English") << " at "
                                   << place.column << "," << place.row;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The English menu's hot keys and the quit dialog's answers

struct InEnglish {
  InEnglish() { texts = &english; }
  ~InEnglish() { texts = &danish; }
};

TEST(English, MenuHotKeysAreTheFirstLettersOfItsItems) {
  InEnglish english;
  struct Case {
    std::string key;
    std::string title;  // in the title area, blank while a dialog without a title runs
    int column, row;    // where the chosen action shows what
    std::string shows;
  };
  const std::string blank(40, ' ');
  const std::string menu = blank.substr(0, 14) + " MAIN MENU " + blank.substr(0, 15);
  const std::string quit = blank.substr(0, 16) + " QUIT " + blank.substr(0, 18);
  const Case cases[] = {
      {"S", blank, 1, 23, "instruction:  LOAD"},
      {"s", blank, 1, 23, "instruction:  LOAD"},
      {"E", blank, 1, 23, "SPACE BAR:"},
      {"e", blank, 1, 23, "SPACE BAR:"},
      {"Q", quit, 14, 10, "Do you want to quit"},
      {"q", quit, 14, 10, "Do you want to quit"},
      {"U", menu, 1, 3, "Select"},  // the Danish hot keys mean nothing here
      {"A", menu, 1, 3, "Select"},
      {"x", menu, 1, 3, "Select"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Session run("x" + c.key);
    ASSERT_FALSE(run.result.ended);
    EXPECT_EQ(RowText(1, 21, 60), c.title);
    EXPECT_EQ(RowText(c.row, c.column, c.column + int(c.shows.size()) - 1), c.shows);
    EXPECT_EQ(run.device.bells, c.row == 10 ? 1 : 0) << "only the quit dialog rings";
  }
}

TEST(English, QuitDialogTakesYJAndN) {
  InEnglish english;
  struct Case {
    std::string answer;
    bool ends;
  };
  for (const Case& c : {Case{"y", true}, Case{"Y", true}, Case{"j", true}, Case{"J", true},
                        Case{"n", false}, Case{"N", false}}) {
    SCOPED_TRACE(c.answer);
    Session run("xQz" + c.answer);
    EXPECT_EQ(run.result.ended, c.ends);
    EXPECT_EQ(run.device.bells, 2) << "the question's bell and the one for z";
    if (c.ends) {
      EXPECT_EQ(run.result.exitCode, 0);
      EXPECT_EQ(RowText(1, 1, 16), "TOBUL has ended ");
    } else {
      EXPECT_EQ(RowText(3),
                "Select" + std::string(28, ' ') + "Execute" + std::string(33, ' ') + "Quit  ");
      EXPECT_EQ(AttributeAt(75, 3), 0x70) << "Quit stays highlighted";
      EXPECT_EQ(AttributeAt(1, 3), 0x07);
    }
  }
}

}  // namespace
