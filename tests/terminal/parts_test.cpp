// The terminal device's parts on their own: key decoding, colour mapping, options.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/terminal/colours.h"
#include "platform/terminal/keys.h"

namespace {

// Events as the library hands them out: characters of a UTF-8 text, and key codes.
struct Events {
  std::deque<InputEvent> events;
  Events& Text(std::u32string_view text) {
    for (char32_t c : text) events.push_back({InputEvent::character, uint32_t(c)});
    return *this;
  }
  Events& Code(int keyCode) {
    events.push_back({InputEvent::keyCode, uint32_t(keyCode)});
    return *this;
  }
};

std::vector<Key> Decode(Events input) {
  std::vector<Key> keys;
  auto next = [&](int) {
    if (input.events.empty()) return InputEvent{InputEvent::none, 0};
    InputEvent event = input.events.front();
    input.events.pop_front();
    return event;
  };
  for (InputEvent event = next(0); event.kind != InputEvent::none; event = next(0))
    DecodeInput(event, next, [&](Key key) { keys.push_back(key); });
  return keys;
}

std::vector<Key> Script(std::string_view script) {
  std::vector<Key> keys(64);
  int count = ParseKeys(script, keys.data(), int(keys.size()));
  keys.resize(count < 0 ? 0 : std::size_t(count));
  return keys;
}

std::string Show(const std::vector<Key>& keys) {
  std::string text;
  for (Key key : keys) text += std::to_string(key.code) + "/" + std::to_string(key.scan) + " ";
  return text;
}

struct DecodeCase {
  const char* name;
  Events input;
  const char* expected;  // in the key notation
};

TEST(TerminalKeys, DecodesWhatTheSystemExpects) {
  const DecodeCase cases[] = {
      {"letters and digits", Events().Text(U"aZ9"), "aZ9"},
      {"enter as CR and as LF", Events().Text(U"\r\n"), "<enter><enter>"},
      {"keypad enter", Events().Code(KEY_ENTER), "<enter>"},
      {"space and Ctrl-C", Events().Text(U" \x03"), "<space><ctrl-c>"},
      {"a lone ESC", Events().Text(U"\x1b"), "<esc>"},
      {"two lone ESCs", Events().Text(U"\x1b\x1b"), "<esc><esc>"},
      {"Danish letters", Events().Text(U"æøåÆØÅ"), "æøåÆØÅ"},
      {"arrows", Events().Code(KEY_UP).Code(KEY_DOWN).Code(KEY_LEFT).Code(KEY_RIGHT),
       "<up><down><left><right>"},
      {"function keys", Events().Code(KEY_F(1)).Code(KEY_F(2)).Code(KEY_F(10)), "<f1><f2><f10>"},
      {"editing keys",
       Events().Code(KEY_HOME).Code(KEY_END).Code(KEY_PPAGE).Code(KEY_NPAGE).Code(KEY_IC).Code(
           KEY_DC),
       "<home><end><pgup><pgdn><ins><del>"},
      {"resize and unknown codes", Events().Code(KEY_RESIZE).Code(KEY_MAX + 7), ""},
      {"characters outside the code page", Events().Text(U"€\uFFFD中"), ""},
      {"unknown CSI sequence", Events().Text(U"\x1b[25~x"), "x"},
      {"CSI with parameters and intermediates", Events().Text(U"\x1b[1;5 qy"), "y"},
      {"unknown SS3 sequence", Events().Text(U"\x1bO5z"), "z"},
      {"cursor keys the library missed, CSI and SS3",
       Events().Text(U"\x1b[A\x1b[1B\x1bOC\x1bOD\x1b[H\x1bOF"),
       "<up><down><right><left><home><end>"},
      {"editing and function keys the library missed",
       Events().Text(U"\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1bOP\x1bOS"),
       "<ins><del><pgup><pgdn><f1><f5><f6><f10><f1><f4>"},
      {"modified keys are dropped", Events().Text(U"\x1b[1;5A\x1b[3;2~\x1b[?1A"), ""},
      {"X10 mouse report", Events().Text(U"\x1b[M !!q"), "q"},
      {"SGR mouse report", Events().Text(U"\x1b[<0;12;7Mq"), "q"},
      {"SGR mouse report after the library's mouse code",
       Events().Code(KEY_MOUSE).Text(U"0;12;7Mq"), "q"},
      {"X10 mouse report after the library's mouse code", Events().Code(KEY_MOUSE).Text(U" !!q"),
       "q"},
      {"OSC string ended by BEL", Events().Text(U"\x1b]0;title\x07k"), "k"},
      {"OSC string ended by ESC \\", Events().Text(U"\x1b]11;rgb:0/0/0\x1b\\k"), "k"},
      {"Alt with a letter", Events().Text(U"\x1bxk"), "k"},
      {"Alt with a key", Events().Text(U"\x1b").Code(KEY_UP).Text(U"k"), "k"},
      {"broken CSI followed by ESC", Events().Text(U"\x1b[12\x1b"), "<esc>"},
      {"broken CSI followed by a character", Events().Text(U"\x1b[3\rk"), "<enter>k"},
      {"a lone ESC, then a sequence", Events().Text(U"\x1b\x1b[99~j"), "<esc>j"},
  };
  for (const DecodeCase& c : cases)
    EXPECT_EQ(Show(Decode(c.input)), Show(Script(c.expected))) << c.name;
}

TEST(TerminalKeys, NulIsNeverAKey) {
  // A code 0 would make the console read the next key as a scan code.
  EXPECT_TRUE(Decode(Events().Text(std::u32string_view(U"\0", 1))).empty());
}

TEST(TerminalKeys, EndlessSequenceIsCutAndDropped) {
  std::u32string endless = U"\x1b[";
  endless.append(500, U'1');
  std::vector<Key> keys = Decode(Events().Text(endless));
  // Whatever follows the cut is plain digits; no ESC key and no sequence byte leaks.
  for (Key key : keys) EXPECT_EQ(key.code, '1');
}

struct PaletteCase {
  int index;
  int nearest;
};

TEST(TerminalColours, NearestOf256ToThePalette) {
  const PaletteCase cases[] = {
      {0, 16},  {1, 19}, {2, 34},  {3, 37},  {4, 124},  {5, 127},  {6, 130},  {7, 248},
      {8, 240}, {9, 63}, {10, 83}, {11, 87}, {12, 203}, {13, 207}, {14, 227}, {15, 231},
  };
  for (const PaletteCase& c : cases) {
    EXPECT_EQ(Nearest256(palette[c.index]), c.nearest) << "palette colour " << c.index;
    TerminalColours mapped = MapAttribute(uint8_t(c.index & 7) << 4 | uint8_t(c.index), 256, true);
    EXPECT_EQ(mapped.foreground, c.nearest);
    EXPECT_FALSE(mapped.bold);
  }
  // Brown is brown: red well above green, no blue; not the olive of equal red and green.
  EXPECT_EQ(Nearest256(palette[6]), 130);
}

struct MapCase {
  const char* name;
  uint8_t attribute;
  int colours;
  bool colourOn;
  TerminalColours expected;
};

TEST(TerminalColours, FewerColoursMapByTheTerminalsOrder) {
  const MapCase cases[] = {
      {"blue on red, 16 colours", 0x41, 16, true, {4, 1, false, false}},
      {"cyan on brown, 16 colours", 0x63, 16, true, {6, 3, false, false}},
      {"light blue on green, 16 colours", 0x29, 16, true, {12, 2, false, false}},
      {"white on blue, 16 colours", 0x1F, 16, true, {15, 4, false, false}},
      {"yellow on black, 8 colours", 0x0E, 8, true, {3, 0, true, false}},
      {"light grey on red, 8 colours", 0x47, 8, true, {7, 1, false, false}},
      {"black on light grey, no colours", 0x70, 0, false, {-1, -1, false, true}},
      {"white on blue, no colours", 0x1F, 256, false, {-1, -1, true, false}},
      {"light grey on black, 2 colours", 0x07, 2, true, {-1, -1, false, false}},
  };
  for (const MapCase& c : cases) {
    TerminalColours got = MapAttribute(c.attribute, c.colours, c.colourOn);
    EXPECT_EQ(got.foreground, c.expected.foreground) << c.name;
    EXPECT_EQ(got.background, c.expected.background) << c.name;
    EXPECT_EQ(got.bold, c.expected.bold) << c.name;
    EXPECT_EQ(got.reverse, c.expected.reverse) << c.name;
  }
}

TEST(TerminalOptions, ScreenTypeFromOptionColourFlagAndTerminal) {
  EXPECT_EQ(ChooseScreenType(-1, nullptr, 256), 0);
  EXPECT_EQ(ChooseScreenType(-1, "", 256), 0);  // set but empty counts as not set
  EXPECT_EQ(ChooseScreenType(-1, "1", 256), 1);
  EXPECT_EQ(ChooseScreenType(-1, nullptr, 8), 0);
  EXPECT_EQ(ChooseScreenType(-1, nullptr, 0), 1);
  EXPECT_EQ(ChooseScreenType(2, "1", 0), 2);  // the option wins
}

}  // namespace
