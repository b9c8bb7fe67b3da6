// The web page's screen text: lamps read as binary digits, everything else as shown; and what
// a screen reader is told at each prompt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../scenario.h"
#include "console/console.h"
#include "display/lamps.h"
#include "machine/machine.h"
#include "machine/predict.h"
#include "platform/web/screentext.h"
#include "texts/texts.h"

namespace {

std::string Text(int first, int last) {
  std::vector<char> out(std::size_t(ScreenTextCapacity(last - first + 1)));
  int length = ScreenText(screen, first, last, out.data());
  EXPECT_EQ(out[std::size_t(length)], '\0');
  return {out.data(), std::size_t(length)};
}

std::string Row(int row) {
  std::string text = Text(row, row);
  return text.substr(0, text.size() - 1);  // without its line feed
}

std::string Binary(int value, int digits) {
  std::string text;
  for (int bit = digits - 1; bit >= 0; --bit) text += (value >> bit) & 1 ? '1' : '0';
  return text;
}

// The runs of at least 8 binary digits in the text, left to right.
std::vector<std::string> DigitRuns(const std::string& text) {
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = text.find_first_not_of("01", i);
    if (end == std::string::npos) end = text.size();
    if (end - i >= 8) runs.push_back(text.substr(i, end - i));
    i = end == i ? i + 1 : end;
  }
  return runs;
}

class ScreenTextOf : public ::testing::TestWithParam<uint8_t> {
 protected:
  void SetUp() override {
    device.screenType = GetParam();
    StartConsole(device);
    BuildLampGlyphs();
  }
  HeadlessDevice device;
};

TEST_P(ScreenTextOf, EveryNibbleReadsAsItsFourDigits) {
  for (int v = 0; v < 16; ++v) {
    MoveCursor(1, 1);
    WriteText(nibbleGlyphs[v]);
    EXPECT_EQ(Row(1), Binary(v, 4)) << "nibble " << v;
  }
}

TEST_P(ScreenTextOf, WiresReadAsBlanksAndLampsBesideThemAsDigits) {
  MoveCursor(3, 2);
  WriteText(busPattern);
  WriteText(nibbleGlyphs[9]);
  EXPECT_EQ(Row(2), std::string(14, ' ') + "1001");
}

INSTANTIATE_TEST_SUITE_P(SmallAndLargeCells, ScreenTextOf, ::testing::Values(0, 2));

TEST(ScreenText, CharactersAsShownWithoutTrailingBlanksNorDrawing) {
  HeadlessDevice device;
  StartConsole(device);
  // A braille stand-in that no lamp has, and one column of a lamp with another dot beside:
  // neither is a lamp, both draw.
  constexpr uint8_t odd = 200, mixed = 201;
  SetStandIn(odd, U'\u2801');
  SetStandIn(mixed, U'\u2800' + 0x47 + 0x10);
  MoveCursor(2, 1);
  WriteText("læs ½ ║═╗░█▀"_cp);
  const char codes[] = {' ', char(odd), char(mixed), 'x', ' '};
  WriteText({codes, sizeof codes});
  EXPECT_EQ(Text(1, 3), " læs ½" + std::string(10, ' ') + "x\n\n\n");
}

// The first panel, read as a screen reader gets it: each register's lamps are its value.
class FirstPanel : public ::testing::TestWithParam<uint8_t> {};

TEST_P(FirstPanel, RegistersReadAsTheirValues) {
  Session session("x", GetParam());
  ASSERT_FALSE(session.result.ended);
  auto word = [](int16_t value) { return Binary(uint16_t(value), 16); };
  auto byte = [](int16_t value) { return Binary(uint8_t(value), 8); };
  const struct {
    int row;
    std::vector<std::string> values;  // left to right
  } rows[] = {
      {8, {word(machine.X), word(machine.LDR)}},
      {9, {word(machine.Y)}},
      {11, {word(machine.A), word(machine.memory[4])}},
      {12, {word(machine.memory[5])}},
      {13, {byte(machine.P), word(machine.memory[6])}},
      {14, {word(machine.memory[7])}},
      {15, {word(machine.I), word(machine.memory[8])}},
      {19, {word(machine.ioPort), byte(machine.LAR)}},
  };
  for (const auto& row : rows) {
    std::string text = Row(row.row);
    EXPECT_EQ(DigitRuns(text), row.values) << "row " << row.row << ": " << text;
  }
  EXPECT_EQ(Text(1, screenRows).find("\xE2\xA0"), std::string::npos) << "a braille cell is left";
}

INSTANTIATE_TEST_SUITE_P(EveryScreenType, FirstPanel, ::testing::Values(0, 1, 2, 3));

// The characters of a UTF-8 text that only draw: box drawing, blocks, braille, and the wires'
// and the title picture's stand-ins.
std::string DrawingIn(const std::string& text) {
  std::string found;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    char32_t c = DecodeUtf8(text, i);
    if ((c >= 0x2500 && c <= 0x259F) || (c >= 0x2800 && c <= 0x28FF) || c == U'‖' || c == U'≡')
      found += text.substr(start, i - start);
  }
  return found;
}

// The whole screen's text carries words and the registers' digits: at the title (its logo and
// computer), the panel (frames, bus wires, the ALU), a step with a value on the bus, the
// selection and the quit box, in every screen type and both languages.
TEST(ScreenText, NoDrawingOnAnyScreen) {
  for (const Texts* language : {&danish, &english}) {
    texts = language;
    const bool da = language == &danish;  // the menu's letters differ
    const std::string scripts[] = {"", "x",
                                   da ? "xu<space><space><space>" : "xe<space><space><space>",
                                   "xs<down>", da ? "xa" : "xq"};
    for (uint8_t type = 0; type < 4; ++type)
      for (const std::string& script : scripts) {
        Session session(script, type);
        std::string text = Text(1, screenRows);
        EXPECT_EQ(DrawingIn(text), "") << "type " << int(type) << ", keys \"" << script << "\"\n"
                                       << text;
      }
  }
  texts = &danish;
  Session title("");
  EXPECT_EQ(Row(8), std::string(23, ' ') + "M I K R O    M A S K I N E");
  EXPECT_EQ(Row(24), std::string(63, ' ') + "TRYK PÅ EN TAST");
  Session step("xu<space><space><space>");
  EXPECT_EQ(Row(7).find_first_not_of(' '), Row(7).find("Lagercelle 4")) << "only its words";
}

// The menu bar's highlighted item between the marks, wherever the highlight is; none on the
// screens without the menu bar.
TEST(ScreenText, TheMenuBarsHighlightedItemIsMarked) {
  // The items at columns 1, 35 and 75, the highlighted one (0 to 2) between the marks.
  auto bar = [](std::vector<std::string> items, int highlighted) {
    std::string row;
    int column = 1;  // where row ends
    const int columns[] = {1, 35, 75};
    for (int i = 0; i < 3; ++i) {
      row.append(std::size_t(columns[i] - column), ' ');
      row += i == highlighted ? highlightStart + items[std::size_t(i)] + highlightEnd
                              : items[std::size_t(i)];
      column = columns[i];
      for (char c : items[std::size_t(i)]) column += (uint8_t(c) & 0xC0) != 0x80;
    }
    return row;
  };
  const std::vector<std::string> da = {"Skift Ordre", "Udfør ordre", "Afslut"};
  const struct {
    const Texts* language;
    const char* keys;
    std::string row;
  } cases[] = {
      {&danish, "x", bar(da, 0)},
      {&danish, "x<right>", bar(da, 1)},
      {&danish, "x<left>", bar(da, 2)},
      {&danish, "xs<esc>", bar(da, 1)},
      {&english, "x<right><right>", bar({"Select", "Execute", "Quit"}, 2)},
  };
  for (const auto& c : cases) {
    texts = c.language;
    for (uint8_t type = 0; type < 4; ++type) {
      Session session(c.keys, type);
      EXPECT_EQ(Row(3), c.row) << c.keys << ", type " << int(type);
    }
  }
  texts = &danish;
  for (const char* keys : {"", "xs", "xu<space>", "xa"}) {
    Session session(keys);
    EXPECT_EQ(Text(1, screenRows).find_first_of("\x02\x03"), std::string::npos) << keys;
  }
}

// ---- What a screen reader is told.

// The announcements of a run, as the web device makes them: one whenever the program reads a
// key and something it has not said yet shows (an empty one clears what was said); and with
// each, the menu bar where it changed, as the page is told it: "Title: item" as it comes,
// "item" as its highlight moves, "" as it goes, "-" unchanged.
struct Announced {
  std::vector<std::string> said, menus;
};

Announced Announcements(const std::string& script) {
  HeadlessDevice device;
  device.Type(script);
  auto now = std::make_unique<SpokenScreen>(), heard = std::make_unique<SpokenScreen>();
  std::vector<char> out(announcementCapacity);
  Announced announced;
  device.beforeKey = [&] {
    ReadSpokenScreen(screen, *now);
    if (Announcement(*now, *heard, out.data()) < 0) return;
    announced.said.emplace_back(out.data());
    std::string menu = "-";
    if (MenuChanged(*now, *heard)) {
      menu = now->menuItem;
      if (*now->menuItem && !*heard->menuItem) menu = std::string(now->menuTitle) + ": " + menu;
    }
    announced.menus.push_back(menu);
    *heard = *now;
  };
  RunProgram(device);
  return announced;
}

// Each case: the keys, then what the page is told of the menu bar at the last of them.
TEST(Announcements, TheMenuBarAsItComesAndAsItsHighlightMoves) {
  const struct {
    const char* what;
    const Texts* language;
    std::string keys;
    std::string menu;
  } cases[] = {
      {"from the title", &danish, "x", "Hovedmenu: Skift Ordre"},
      {"the right arrow", &danish, "x<right>", "Udfør ordre"},
      {"the left arrow, round to the last", &danish, "x<left>", "Afslut"},
      {"the right arrow, round to the first", &danish, "x<right><right><right>", "Skift Ordre"},
      {"ESC back from the selection", &danish, "xs<esc>", "Hovedmenu: Udfør ordre"},
      {"ESC back from a run", &danish, "xu<space><esc>", "Hovedmenu: Udfør ordre"},
      {"no back from the quit question", &danish, "xan", "Hovedmenu: Afslut"},
      {"into the selection: the bar goes", &danish, "xs", ""},
      {"in English", &english, "x<right>", "Execute"},
      {"in English, from the title", &english, "x", "Main menu: Select"},
  };
  for (const auto& c : cases) {
    texts = c.language;
    Announced announced = Announcements(c.keys);
    ASSERT_FALSE(announced.menus.empty()) << c.what;
    EXPECT_EQ(announced.menus.back(), c.menu) << c.what;
  }
  texts = &danish;
  // A key that does nothing at the menu says nothing again.
  for (std::string keys : {"xq", "x<f1>", "x<up>"})
    EXPECT_EQ(Announcements(keys).said, Announcements("x").said) << keys;
}

// The prompts that take any key: the title and the division by zero's message, no other.
TEST(AnyKey, TheTitleAndTheProgrammingErrorOnly) {
  // HNUL with A=0 sets A to 0, GEM stores it in cell 8, and DIV then divides by it.
  const std::string spaces7 = "<space><space><space><space><space><space><space>";
  for (const Texts* language : {&danish, &english}) {
    texts = language;
    const std::string run = language == &danish ? "u" : "e";  // the menu's Udfør ordre
    std::string script = "xs";
    for (int i = 0; i < 9; ++i) script += "<down>";
    for (int i = 0; i < 8; ++i) script += "<up>";
    script += "<esc>" + run + spaces7 + "<esc>s<down><down><down><down><esc>" + run + spaces7;
    HeadlessDevice device;
    device.Type(script + "<space><space><space><esc>sn");
    std::vector<int> anyKey, error;  // the prompts, counted from 0
    int prompt = 0;
    device.beforeKey = [&] {
      if (AsksForAnyKey(screen)) anyKey.push_back(prompt);
      if (Row(4).find(language == &danish ? "Programmeringsfejl" : "Programming error") !=
          std::string::npos)
        error.push_back(prompt);
      ++prompt;
    };
    RunProgram(device);
    ASSERT_EQ(error.size(), 1u) << "the division by zero's message, " << language->menuTitle;
    EXPECT_EQ(anyKey, (std::vector<int>{0, error[0]})) << language->menuTitle;
  }
  texts = &danish;
}

TEST(Announcements, AHentRunStepByStep) {
  const std::string steps = "<space><space><space><space><space><space><space>";
  EXPECT_EQ(Announcements("xu" + steps).said,
            (std::vector<std::string>{
                "TRYK PÅ EN TAST.",
                "",  // the menu: nothing below the panel; the page words the menu bar
                "Mellemrum: start instruktion.",
                "Operation bus: P sender til bus, LAR modtager fra bus. Forklaring: Lageradresse "
                "indstillet til at læse ordre. Mellemrum: næste mikrotrin.",
                "Andet: læseimpuls til lager. Forklaring: Ordren er læst og står nu i LDR.",
                "Operation bus: LDR sender til bus, I modtager fra bus. Forklaring: Ordren står "
                "nu i I (Instruktionsregister).",
                "Andet: tælleimpuls til P. Forklaring: P er sat til at pege på næste ordre.",
                "Operation bus: I sender til bus, LAR modtager fra bus. Forklaring: Lageradresse "
                "indstillet til at læse celle.",
                "Andet: læseimpuls til lager. Forklaring: Cellen er læst og står nu i LDR.",
                "Operation bus: LDR sender til bus, A modtager fra bus. Forklaring: Den hentede "
                "celle står nu i A. Ordre slut. Tryk på ESC.",
            }));
}

// Each case: the keys, then what is said at the last of them.
TEST(Announcements, EveryPlace) {
  const struct {
    const char* what;
    std::string keys;
    std::string said;
  } cases[] = {
      {"the selection, opened", "xs",
       "Aktuel ordre: HENT. ↑↓: skifter ordre. ESC: retur til menu."},
      {"the selection, the next entry", "xs<down>", "Aktuel ordre: GEM."},
      {"the selection, a conditional jump", "xs<up><up><up>", "Aktuel ordre: HNEG med A>=0."},
      {"the quit question", "xa", "Ønsker du at afslutte TOBUL? (j/n)."},
      {"the quit question again after no", "xanxa", "Ønsker du at afslutte TOBUL? (j/n)."},
      {"the run's end by ESC: the prompt goes", "xu<space><esc>", ""},
  };
  for (const auto& c : cases) {
    Announced announced = Announcements(c.keys);
    ASSERT_FALSE(announced.said.empty()) << c.what;
    EXPECT_EQ(announced.said.back(), c.said) << c.what;
  }
}

TEST(Announcements, NothingNewNothingSaid) {
  // At the quit question and in the selection a key without a meaning rings the bell (F1 in
  // the selection stores the same entry again); at a step's prompt such keys are ignored.
  for (std::string keys : {"xa", "xs", "xu<space>"})
    EXPECT_EQ(Announcements(keys + "qq<f1>").said, Announcements(keys).said) << keys;
}

TEST(Announcements, TheDivisionByZeroFirstThenTheStepsEnd) {
  // HNUL with A=0 sets A to 0, GEM stores it in cell 8, and DIV then divides by it.
  const std::string spaces7 = "<space><space><space><space><space><space><space>";
  std::string script = "xs";
  for (int i = 0; i < 9; ++i) script += "<down>";
  for (int i = 0; i < 8; ++i) script += "<up>";
  script += "<esc>u" + spaces7 + "<esc>s<down><down><down><down><esc>u" + spaces7 + "<space>";
  Announced announced = Announcements(script + "<space><space>");
  ASSERT_GE(announced.said.size(), 2u);
  EXPECT_EQ(announced.said[announced.said.size() - 2],
            "Programmeringsfejl div med 0 - Tryk på en tast. Andet: div-impuls til ALU.");
  EXPECT_EQ(announced.said.back(),
            "Forklaring: ALU har divideret X med Y: resultat i A. Ordre slut. Tryk på ESC.");
}

// Predicting: the question and its choices, then the verdict, before the step's texts; the
// choice taken, in the inverse colours on row 3, is no menu bar; the division by zero does not
// ask the question again.
TEST(Announcements, PredictingTheQuestionThenTheVerdictBeforeTheStep) {
  predictMode = true;
  const Announced answered = Announcements("xu1" + std::string(5, ' ') + "1");
  Announced byZero = Announcements(beforeDivisionByZero + "  ");
  predictMode = false;
  ASSERT_EQ(answered.said.size(), 10u);
  EXPECT_EQ(answered.said[2],
            "Gæt: hvad bliver LAR? 1: 110. 2: 4. 3: 12559. 4: 10. Mellemrum: start instruktion.");
  EXPECT_EQ(answered.said[3],
            "Gæt: hvad bliver LDR? 1: 4. 2: 40. 3: 520. 4: 12559. Forkert: LAR blev 4. Operation "
            "bus: P sender til bus, LAR modtager fra bus. Forklaring: Lageradresse indstillet til "
            "at læse ordre. Mellemrum: næste mikrotrin.");
  EXPECT_EQ(answered.said.back(),
            "Rigtigt. 1 af 2 rigtige. Operation bus: LDR sender til bus, A modtager fra bus. "
            "Forklaring: Den hentede celle står nu i A. Ordre slut. Tryk på ESC.");
  for (std::size_t i = 2; i < answered.menus.size(); ++i)
    EXPECT_EQ(answered.menus[i], i == 2 ? "" : "-") << "no menu bar in the run, at " << i;
  ASSERT_GE(byZero.said.size(), 2u);
  EXPECT_EQ(byZero.said[byZero.said.size() - 2],
            "Programmeringsfejl div med 0 - Tryk på en tast. Andet: div-impuls til ALU.");
  EXPECT_EQ(byZero.said.back(),
            "Sprunget over: div med 0 giver fejl. 0 af 0 rigtige. Forklaring: ALU har divideret X "
            "med Y: resultat i A. Ordre slut. Tryk på ESC.");
}

// The sentence rules on texts written by hand below the panel.
struct Write {
  int column, row;
  std::string text;  // UTF-8
};

TEST(Announcements, SentenceRules) {
  HeadlessDevice device;
  StartConsole(device);
  const struct {
    const char* what;
    bool divided;  // the left column's divider in column 19 of rows 23 to 25
    std::vector<Write> writes;
    std::string said;
  } cases[] = {
      {"a caption in capitals, a text ending in a full stop and a blank",
       true,
       {{21, 25, "FORKLARING:   "}, {37, 25, "Den er her. "}},
       "Forklaring: Den er her."},
      {"a caption in small letters stays as written",
       true,
       {{21, 23, "Kort: noget"}},
       "Kort: noget."},
      {"a caption alone says nothing", true, {{21, 24, "         ANDET:"}}, ""},
      {"the step's rows first, then the prompt; a line ending in a colon joins the next",
       true,
       {{1, 23, "MELLEMRUM:"}, {1, 24, "videre"}, {21, 24, "ANDET: puls"}},
       "Andet: puls. Mellemrum: videre."},
      {"prompt lines without a colon are sentences; ESC stays in capitals",
       true,
       {{1, 23, "Ordre slut"}, {1, 24, "Tryk på ESC"}},
       "Ordre slut. Tryk på ESC."},
      {"a question keeps its mark", true, {{1, 25, "Klar?"}}, "Klar?"},
      {"without the divider, runs three blanks apart are sentences",
       false,
       {{1, 23, "ESC: retur   til menu"}, {1, 24, "a  b"}},
       "ESC: retur. Til menu. A b."},
      {"box lines are not read", false, {{30, 25, "╔═ ind ═╗"}}, "Ind."},
      {"the message line comes first",
       false,
       {{1, 24, "nederst"}, {1, 4, "Fejl - Tryk på en tast "}},
       "Fejl - Tryk på en tast. Nederst."},
  };
  std::vector<char> out(announcementCapacity);
  auto now = std::make_unique<SpokenScreen>(), none = std::make_unique<SpokenScreen>();
  for (const auto& c : cases) {
    ClearWindow();
    for (int row = 23; row <= 25 && c.divided; ++row) {
      MoveCursor(19, row);
      WriteText(std::string_view{"\xBA", 1});
    }
    for (const Write& write : c.writes) {
      std::string code;
      for (std::size_t i = 0; i < write.text.size();)
        code += char(Cp865FromUnicode(DecodeUtf8(write.text, i)));
      MoveCursor(write.column, write.row);
      WriteText(code);
    }
    ReadSpokenScreen(screen, *now);
    Announcement(*now, *none, out.data());
    EXPECT_EQ(std::string(out.data()), c.said) << c.what;
  }
}

}  // namespace
