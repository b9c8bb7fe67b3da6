// The real tobul in a pseudo-terminal: the first screen, a whole run, the quit dialog, the
// notice of a small terminal, and how the colours come out on different terminals.
#include <gtest/gtest.h>

#include <string>

#include "../startvalues.h"
#include "console/codepage.h"
#include "consolefont.h"
#include "pty_terminal.h"
#include "session.h"

namespace {

// Columns come first and rows second, the same order as in a "80 × 25" notice; whatever else
// PtyOptions holds keeps its default.
PtyOptions Sized(int columns, int rows) {
  PtyOptions options;
  options.columns = columns, options.rows = rows;
  return options;
}

// Where a lamp group stands on the 80 × 25 screen and what it must read: column and row count from
// 1, cells is the width on screen, bits the number of lamps in it. Three cells hold four bits, so
// a 16-bit register takes 12 cells and the 8-bit P takes 6.
struct RegisterPlace {
  const char* name;
  int column, row, cells, bits;
  long startValue;
};

// The start values that every run shows, read back from the braille lamps.
const Machine start = StartValues();
// This must stay below start: both are set up at run time in the order they are written, so a
// table placed above it would copy values that are not there yet.
const RegisterPlace startRegisters[] = {
    {"X", 24, 8, 12, 16, start.X}, {"Y", 24, 9, 12, 16, start.Y},  {"A", 24, 11, 12, 16, start.A},
    {"P", 30, 13, 6, 8, start.P},  {"I", 24, 15, 12, 16, start.I},
};

// Looks the place up by name and decodes the lamps as they are drawn at that moment. The
// comparison goes through std::string because == on two char pointers would compare addresses.
long Register(const PtyTerminal& terminal, const char* name) {
  for (const RegisterPlace& place : startRegisters)
    if (std::string(name) == place.name)
      return DecodeLamps(terminal, place.column, place.row, place.cells, place.bits);
  // A name that is not in the table gives a negative number, which matches no start value, so a
  // misspelt name fails the test.
  return -2;
}

TEST(TerminalScreen, FirstScreenShowsTitleBarMenuLeftColumnAndStartValues) {
  PtyTerminal terminal;
  ASSERT_TRUE(terminal.WaitForText(titlePrompt)) << terminal.Text();
  EXPECT_TRUE(RowHas(terminal, 8, "M I K R O    M A S K I N E")) << terminal.Text();
  EXPECT_EQ(terminal.At(1, 1).background, 19) << "title screen on blue";
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitFor([&] { return AtMenu(terminal); })) << terminal.Text();
  std::string title = terminal.Row(1);
  // rfind with position 0 can match only at the very start, so this means "begins with".
  EXPECT_EQ(title.rfind("TOBUL", 0), 0u) << title;
  EXPECT_EQ(title.substr(title.size() - 5), "MIKRO") << title;
  EXPECT_NE(title.find("HOVEDMENU"), std::string::npos) << title;
  for (const char* item : {"Skift Ordre", "Udfør ordre", "Afslut"})
    EXPECT_TRUE(RowHas(terminal, 3, item)) << item;
  EXPECT_TRUE(RowHas(terminal, 9, "HENT 8")) << terminal.Text();
  EXPECT_TRUE(RowHas(terminal, 13, "LAR:=P")) << terminal.Text();
  for (const RegisterPlace& place : startRegisters)
    EXPECT_EQ(Register(terminal, place.name), place.startValue) << place.name << "\n"
                                                                << terminal.Text();
  // The sixteen bus wires, in lines that no lamp group uses: 15 on a register is ⢸⣿⡇.
  for (int row = 7; row <= 20; ++row) {
    // Collected as UTF-32, so one cell is one element. Twelve cells carry sixteen wires: each
    // group ▕‖▏ shows one, two and one, four groups in all.
    std::u32string wires;
    for (int column = 43; column <= 54; ++column) wires += terminal.At(column, row).character;
    EXPECT_EQ(wires, U"▕‖▏▕‖▏▕‖▏▕‖▏") << "row " << row << "\n" << terminal.Text();
  }
  // The palette's colours as the nearest of the terminal's 256.
  EXPECT_EQ(terminal.At(10, 1).background, 124) << "title bar red";
  EXPECT_EQ(terminal.At(10, 1).foreground, 248) << "title bar text light grey";
  EXPECT_EQ(terminal.At(40, 7).background, 19) << "panel blue";
  EXPECT_EQ(terminal.At(23, 7).background, 34) << "CPU box green";
  EXPECT_EQ(terminal.At(61, 7).background, 130) << "memory box brown";
  // Colour 15 has an entry of its own among 256 colours; with eight colours the same label comes
  // out as 7 and bold, which the last test checks.
  EXPECT_EQ(terminal.At(48, 6).foreground, 231) << "labels white";
  EXPECT_FALSE(terminal.CursorVisible());
  EXPECT_TRUE(terminal.AltScreen());
}

TEST(TerminalScreen, WholeRunOfTheStartInstructionLoadsAFromCellEight) {
  PtyTerminal terminal;
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  // Read before the run, so that A is compared with what the memory cell held when the instruction
  // began.
  long cell8 = DecodeLamps(terminal, 62, 15, 12, 16);
  // A failed reading is negative. Without this stop, two readings that failed alike, here and for
  // A below, would count as equal.
  ASSERT_GE(cell8, 0) << terminal.Text();
  int steps = RunInstruction(terminal);
  EXPECT_EQ(steps, 7) << terminal.Text();  // four fetch steps, then HENT's own three
  // Read while the final prompt is still up, before ESC leads back to the menu.
  EXPECT_EQ(Register(terminal, "A"), cell8) << terminal.Text();
  EXPECT_TRUE(terminal.Contains("Tryk på ESC")) << terminal.Text();
  terminal.Type("\x1b");
  ASSERT_TRUE(terminal.WaitFor([&] { return AtMenu(terminal); })) << terminal.Text();
  terminal.Pump(3000, 300);  // the rows below the menu bar may come in a later piece
  EXPECT_EQ(Register(terminal, "P"), 4) << "P back at 4 after the run";
}

TEST(TerminalScreen, QuitDialogNoStaysYesEndsWithTheTerminalRestored) {
  PtyTerminal terminal;
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  terminal.Type("A");
  ASSERT_TRUE(terminal.WaitForText(quitDialog)) << terminal.Text();
  EXPECT_TRUE(RowHas(terminal, 10, quitQuestion)) << terminal.Text();
  terminal.Type("n");
  // AtMenu looks only at rows 3 and 22, which can be right while the dialog still covers row 10.
  // The question must be gone as well before the panel is checked.
  ASSERT_TRUE(terminal.WaitFor([&] {
    return AtMenu(terminal) && !terminal.Contains(quitQuestion);
  })) << terminal.Text();
  EXPECT_TRUE(RowHas(terminal, 9, "HENT 8")) << "the covered panel is repainted";
  ASSERT_TRUE(Quit(terminal)) << terminal.Text();
  // The exact text matters: Ending adds a note for an alternate screen left on, a hidden cursor or
  // changed modes, so a bare "exit 0" also proves that the terminal was restored.
  EXPECT_EQ(Ending(terminal), "exit 0");
  EXPECT_TRUE(terminal.Contains("TOBUL afsluttet")) << terminal.Text();
}

// The key arrives as the byte 3. Were the program simply killed by the interrupt signal, Ending
// would say "signal 2" and not "exit 255".
TEST(TerminalScreen, CtrlCAtTheTitleEndsWith255) {
  PtyTerminal terminal;
  ASSERT_TRUE(terminal.WaitForText(titlePrompt)) << terminal.Text();
  terminal.Type("\x03");
  EXPECT_EQ(Ending(terminal), "exit 255");
  EXPECT_TRUE(terminal.Contains("^C")) << terminal.Text();
}

TEST(TerminalScreen, CtrlCAfterTheTitleIsAnOrdinaryKey) {
  PtyTerminal terminal;
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  // Nothing visible is expected of this key; that S still opens its dialog shows that the program
  // lives on and reads keys.
  terminal.Type("\x03");
  terminal.Type("S");
  EXPECT_TRUE(terminal.WaitForText("aktuel ordre")) << terminal.Text();
}

// Both languages stand on the screen at once. The sizes are part of the text, so these two fit
// only the test that starts with 80 × 24, one row too few.
const char danishNotice[] = "TOBUL kræver mindst 80 × 25 tegn, terminalen har 80 × 24.";
const char englishNotice[] = "TOBUL needs at least 80 × 25 characters; this terminal has 80 × 24.";

TEST(TerminalScreen, SmallTerminalShowsTheNoticeAndDropsKeysUntilItGrows) {
  PtyTerminal terminal(Sized(80, 24));
  ASSERT_TRUE(terminal.WaitForText(englishNotice)) << terminal.Text();
  EXPECT_TRUE(terminal.Contains(danishNotice)) << terminal.Text();
  terminal.Type(" ");  // would end the title screen, were it not dropped
  // Gives the program time to read the space while the terminal is still too small. Resized at
  // once, it might first meet the key on the title screen, where it counts.
  terminal.Pump(300, -1);
  terminal.Resize(80, 25);
  ASSERT_TRUE(terminal.WaitForText(titlePrompt)) << terminal.Text();
  EXPECT_FALSE(terminal.Contains("TOBUL needs"));
  terminal.Type(" ");
  EXPECT_TRUE(terminal.WaitFor([&] { return AtMenu(terminal); })) << terminal.Text();
}

TEST(TerminalScreen, CtrlCAtTheNoticeEndsWith130) {
  PtyTerminal terminal(Sized(60, 20));
  // The end of the Danish notice is awaited because its 57 characters fit in 60 columns; the
  // English one has 67 and cannot stand whole on one row.
  ASSERT_TRUE(terminal.WaitForText("terminalen har 60 × 20.")) << terminal.Text();
  terminal.Type("\x03");
  // 130 is the shell's usual code for an interrupt, 128 + 2.
  EXPECT_EQ(Ending(terminal), "exit 130");
}

TEST(TerminalScreen, ShrinkingAndGrowingBringsBackTheSameScreen) {
  PtyTerminal terminal;
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  // The copy must be of a finished screen: AtMenu can hold before the last rows have arrived, and
  // a partial copy would never be matched later.
  terminal.Pump(2000, 300);
  std::string before = terminal.Text();
  terminal.Resize(70, 25);
  ASSERT_TRUE(terminal.WaitForText("this terminal has 70 × 25.")) << terminal.Text();
  terminal.Resize(80, 25);
  // The redraw may come in pieces, so equality is waited for and not tested once. Text() compares
  // characters; colours are not part of it.
  ASSERT_TRUE(terminal.WaitFor([&] { return terminal.Text() == before; }))
      << terminal.Text() << "\nexpected\n"
      << before;
}

// With 21 columns and 6 rows to spare, the margins are 10 on the left, 11 on the right, and 3
// above and below. The screen thus fills columns 11 to 90 and rows 4 to 28.
TEST(TerminalScreen, LargerTerminalCentresTheScreenInDefaultColours) {
  PtyTerminal terminal(Sized(101, 31));
  ASSERT_TRUE(terminal.WaitForText(titlePrompt)) << terminal.Text();
  terminal.Type(" ");
  // The screen's top left cell stands at column 11, row 4: (101 - 80) / 2 and (31 - 25) / 2.
  ASSERT_TRUE(terminal.WaitFor([&] { return AtMenu(terminal, 10, 3); })) << terminal.Text();
  // substr counts bytes from 0. Offset 10 is column 11 because the ten cells before it are blanks
  // of one byte each.
  EXPECT_EQ(terminal.Row(4).substr(10, 5), "TOBUL") << terminal.Text();
  EXPECT_EQ(terminal.Row(6).substr(10, 11), menuItem);
  EXPECT_EQ(terminal.At(11, 4).background, 124);
  // Y's place in startRegisters, moved by the margins. 2059 is 8 × 256 + 11, so lamps are lit in
  // both bytes.
  EXPECT_EQ(DecodeLamps(terminal, 24 + 10, 9 + 3, 12, 16), 2059);
  // Two far corners, then the cells that touch the screen on its left, right, upper and lower
  // sides: an error of one in the centring shows up here.
  for (auto [column, row] : {std::pair{1, 1}, {10, 4}, {91, 4}, {101, 31}, {50, 3}, {50, 29}}) {
    EmulatedCell outside = terminal.At(column, row);
    EXPECT_EQ(outside.character, U' ') << column << "," << row;
    EXPECT_EQ(outside.background, -1) << column << "," << row;
  }
}

// One way of starting the program and the look expected at two sample cells, one in the title bar
// and one in the panel. A background of -1 with reverse set means that the bar stands out by the
// attribute alone.
struct ColourCase {
  const char* name;
  std::vector<std::string> environment;
  std::vector<std::string> arguments;
  int titleBackground;  // of the title bar, -1 for the default
  bool titleReverse;
  int panelBackground;
};

TEST(TerminalScreen, ColoursFollowTheTerminalAndTheScreenType) {
  // NO_COLOR wins over any --screen-type given with it. Monochrome on a colour terminal is
  // different: it is drawn with real colours, 248 behind the title and 16 behind the panel, and
  // without reverse.
  const ColourCase cases[] = {
      {"256 colours", {}, {}, 124, false, 19},
      {"8 colours", {"TERM=xterm-color"}, {}, 1, false, 4},
      {"NO_COLOR: monochrome drawn without colour", {"NO_COLOR=1"}, {}, -1, true, -1},
      {"NO_COLOR with the colour scheme", {"NO_COLOR=1"}, {"--screen-type", "0"}, -1, true, -1},
      {"NO_COLOR with large cells in colour", {"NO_COLOR=1"}, {"--screen-type", "2"}, -1, true, -1},
      {"NO_COLOR with large monochrome cells",
       {"NO_COLOR=1"},
       {"--screen-type", "3"},
       -1,
       true,
       -1},
      {"empty NO_COLOR counts as unset", {"NO_COLOR="}, {}, 124, false, 19},
      {"no colours at all: monochrome", {"TERM=vt100"}, {}, -1, true, -1},
      {"monochrome chosen on a colour terminal", {}, {"--screen-type", "1"}, 248, false, 16},
      {"large cells in colour", {}, {"--screen-type", "2"}, 124, false, 19},
      {"a locale without UTF-8 still gets UTF-8", {"LANG=C", "LC_ALL=C"}, {}, 124, false, 19},
      {"a locale that is not installed", {"LANG=tobul_NOWHERE.UTF-8"}, {}, 124, false, 19},
  };
  for (const ColourCase& c : cases) {
    PtyOptions options;
    options.environment = c.environment;
    options.arguments = c.arguments;
    PtyTerminal terminal(options);
    // A fatal failure here leaves the whole test, so the cases after it are not run; the EXPECT
    // lines below let the loop go on.
    ASSERT_TRUE(ReachMenu(terminal)) << c.name << "\n" << terminal.Text();
    EXPECT_EQ(terminal.At(10, 1).background, c.titleBackground) << c.name;
    EXPECT_EQ(terminal.At(10, 1).reverse, c.titleReverse) << c.name;
    EXPECT_EQ(terminal.At(40, 7).background, c.panelBackground) << c.name;
    EXPECT_FALSE(terminal.At(40, 7).reverse) << c.name << ": the panel is a ground";
    // The lamps must read the same whatever the colours or the cell size.
    EXPECT_EQ(Register(terminal, "Y"), 2059) << c.name << "\n" << terminal.Text();
  }
}

// The characters on the screen that the font does not have, each with the first cell that shows
// it; "" when it has them all, or where the font is not installed and nothing can be said.
std::string MissingFrom(const FontTable& font, const PtyTerminal& terminal) {
  std::string missing;
  std::u32string seen;
  if (!font.loaded) return missing;
  for (int row = 1; row <= terminal.Rows(); ++row)
    for (int column = 1; column <= terminal.Columns(); ++column) {
      char32_t c = terminal.At(column, row).character;
      // Characters already reported are skipped, so a missing one that fills the screen gives a
      // single entry.
      if (font.GlyphFor(c) >= 0 || seen.find(c) != std::u32string::npos) continue;
      seen += c;
      // UTF-8 needs at most four bytes for a character. No closing null is counted on: the string
      // is built from the length that EncodeUtf8 returns.
      char utf8[4];
      missing += std::string(utf8, std::size_t(EncodeUtf8(c, utf8))) + " at " +
                 std::to_string(column) + "," + std::to_string(row) + "; ";
    }
  return missing;
}

// The console's fonts have no braille, quadrants, half blocks or eighth blocks: there the title,
// the lamps and the wires come in characters its default font has, and the lamps still read.
TEST(TerminalScreen, LinuxConsoleGetsOnlyCharactersItsFontHas) {
  FontTable font = ReadFontTable(linuxConsoleFont);
  PtyOptions options;
  options.environment = {"TERM=linux"};
  PtyTerminal terminal(options);
  ASSERT_TRUE(terminal.WaitForText(titlePrompt)) << terminal.Text();
  terminal.Pump(3000, 300);
  EXPECT_TRUE(RowHas(terminal, 4, "▒▒█▒▒ █▒▒▒█")) << "the logo in shades\n" << terminal.Text();
  EXPECT_EQ(MissingFrom(font, terminal), "") << terminal.Text();
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitFor([&] { return AtMenu(terminal); })) << terminal.Text();
  terminal.Pump(3000, 300);
  EXPECT_EQ(MissingFrom(font, terminal), "") << terminal.Text();
  for (const RegisterPlace& place : startRegisters)
    EXPECT_EQ(DecodeConsoleLamps(terminal, place.column, place.row, place.cells, place.bits),
              place.startValue)
        << place.name << "\n"
        << terminal.Text();
  // The same one, two, one grouping as on other terminals, with │║│ in place of ▕‖▏.
  for (int row = 7; row <= 20; ++row) {
    std::u32string wires;
    for (int column = 43; column <= 54; ++column) wires += terminal.At(column, row).character;
    EXPECT_EQ(wires, U"│║││║││║││║│") << "row " << row << "\n" << terminal.Text();
  }
  // Through a whole run, with the bus arrows and the lamps changing.
  std::string missing;
  // Checked at each piece of output, since arrows and lamps that show only during a step are gone
  // by the end of the run. The first finding is kept, as it is nearest to the cause.
  terminal.onOutput = [&](std::string_view) {
    if (missing.empty()) missing = MissingFrom(font, terminal);
  };
  EXPECT_EQ(RunInstruction(terminal), 7) << terminal.Text();
  EXPECT_EQ(missing, "");
}

TEST(TerminalScreen, EightColoursShowBrightTextAsBold) {
  PtyOptions options;
  options.environment = {"TERM=xterm-color"};
  PtyTerminal terminal(options);
  ASSERT_TRUE(ReachMenu(terminal)) << terminal.Text();
  EmulatedCell label = terminal.At(48, 6);  // "BUS" in white, colour 15
  // Bright colours are the basic eight plus 8, so white 15 becomes 7, and bold carries the
  // brightness.
  EXPECT_EQ(label.foreground, 7);
  EXPECT_TRUE(label.bold);
}

}  // namespace
