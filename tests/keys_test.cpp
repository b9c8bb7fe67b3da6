// The key notation of scripts, read and written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/codepage.h"
#include "console/keys.h"

namespace {

// Checks the key notation in both directions: scripts are parsed into pairs of code and scan, and
// keys are written back as text. Most tests go through two helpers, Parse for reading and Notation
// for writing, and the round trip feeds the output of one into the other. Parse has room for 64
// keys and turns the -1 of a refused script into an empty list, so a size check also catches a
// refusal. The tests of bad scripts call the library directly, because they need the place and
// kind of the fault.
std::vector<Key> Parse(std::string_view script) {
  std::vector<Key> keys(64);
  int count = ParseKeys(script, keys.data(), int(keys.size()));
  keys.resize(count < 0 ? 0 : std::size_t(count));
  return keys;
}

// The length FormatKey returns bounds the string, so no terminator is needed in the buffer. A key
// without a notation gives length 0 and so an empty string.
std::string Notation(Key key) {
  char out[keyNotationLimit];
  return std::string(out, std::size_t(FormatKey(key, out)));
}

TEST(KeyNotation, PlainNamedAndDanishKeys) {
  std::vector<Key> keys = Parse("x<space>S<down><esc><enter>ø<lt><f10><ctrl-c>");
  std::vector<std::pair<int, int>> expected = {{'x', 0}, {32, 57}, {'S', 0}, {0, 80}, {27, 1},
                                               {13, 28}, {155, 0}, {'<', 0}, {0, 68}, {3, 46}};
  ASSERT_EQ(keys.size(), expected.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].code, expected[i].first) << i;
    // For a plain character such as 'x' the expected scan of 0 means "not compared". With code 0
    // the scan alone identifies the key, as 80 does for <down>, so there it must match.
    if (keys[i].code == 0 || expected[i].second) {
      EXPECT_EQ(keys[i].scan, expected[i].second) << i;
    }
  }
}

TEST(KeyNotation, BadScriptsAreRefusedWithTheirPosition) {
  // The offset counts from zero and points at the start of the faulty piece: two characters stand
  // before it in each script. The descriptions further down count from one and would say 3.
  for (std::string_view script : {"ab<nokey>", "ab<esc", "ab€"}) {
    std::size_t errorAt = 99;
    // With no key buffer and a capacity of 0 the fault must still be found and placed.
    EXPECT_EQ(ParseKeys(script, nullptr, 0, &errorAt), -1) << script;
    EXPECT_EQ(errorAt, 2u) << script;
  }
}

TEST(KeyNotation, NamesInAnyCase) {
  EXPECT_EQ(Parse("<SPACE><Down><ESC><F10><Ctrl-C><LT>").size(), 6u);
  // The old content shows that a good script empties the message instead of leaving it alone.
  char message[512] = "untouched";
  EXPECT_FALSE(DescribeBadKeys("x<SPACE>S<Down>", message, sizeof message));
  EXPECT_STREQ(message, "");
}

// A bad script is described by what is wrong, its position in characters, for a "<" left open
// how a "<" itself is written, an excerpt of at most 20 characters around it (control
// characters shown as "?"), and the valid names.
TEST(KeyNotation, BadScriptsAreDescribedWithAnExcerptAndTheNames) {
  // Positions count characters, not keys or bytes: "æøå" is six bytes, yet the name after it is at
  // 4. A long excerpt starts six characters before the fault: with the fault at 28 it runs from 22
  // to 41, and "..." marks a side only where text was cut off.
  struct Case {
    std::string_view script;
    const char* firstLine;
  } cases[] = {
      {"x<space>S<down><spcae><esc>", "unknown key name at position 16: \"...<down><spcae><esc>\""},
      {"<spcae>", "unknown key name at position 1: \"<spcae>\""},
      {"<>", "unknown key name at position 1: \"<>\""},
      {"0123456789<space>abcdefghij<nokey>zyxwvutsrq",
       "unknown key name at position 28: \"...efghij<nokey>zyxwvut...\""},
      {"æøå<nokey>", "unknown key name at position 4: \"æøå<nokey>\""},
      {"ab<esc", "\"<\" without \">\" at position 3 (a \"<\" itself is written <lt>): \"ab<esc\""},
      {"<<lt>", "\"<\" without \">\" at position 1 (a \"<\" itself is written <lt>): \"<<lt>\""},
      {"<space><enter><esc <down><up><left><right>",
       "\"<\" without \">\" at position 15 (a \"<\" itself is written <lt>): "
       "\"...enter><esc <down><up...\""},
      {"ab€cd", "character outside code page 865 at position 3: \"ab€cd\""},
      {"ab\xff\x1b[A", "not UTF-8 at position 3: \"ab�?[A\""},
      {"\x1b]0;\x07<bad>", "unknown key name at position 6: \"?]0;?<bad>\""},
  };
  for (const Case& c : cases) {
    char message[512];
    ASSERT_TRUE(DescribeBadKeys(c.script, message, sizeof message)) << c.script;
    std::string text = message;
    EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine) << c.script;
    EXPECT_EQ(text.substr(text.find('\n') + 1), "valid key names: " + std::string(keyNameList))
        << c.script;
  }
  // Eleven characters and the terminator fill the twelve bytes exactly.
  char small[12];
  ASSERT_TRUE(DescribeBadKeys("<nokey>", small, sizeof small));
  EXPECT_STREQ(small, "unknown key");  // cut to the buffer, always terminated
}

// The fault's parts, for a message in other words: the fault, the character it is at and the
// offending name, "<" or character.
TEST(KeyNotation, BadScriptsFaultsHaveTheirPlaceAndPiece) {
  // Position 0 goes with no fault, since real positions start at 1. An unclosed name yields just
  // its "<", as nothing tells where the name was meant to end.
  const struct {
    std::string_view script;
    KeyScriptFault fault;
    std::size_t position;
    std::string_view piece;
  } cases[] = {
      {"x<space>", KeyScriptFault::none, 0, ""},
      {"æø<spcae><esc>", KeyScriptFault::unknownName, 3, "<spcae>"},
      {"<>", KeyScriptFault::unknownName, 1, "<>"},
      {"ab<esc", KeyScriptFault::unclosedName, 3, "<"},
      {"<esc <up>", KeyScriptFault::unclosedName, 1, "<"},
      {"åb€cd", KeyScriptFault::outsideCodePage, 3, "€"},
      {"ab\xff", KeyScriptFault::notUtf8, 3, "\xff"},
  };
  for (const auto& c : cases) {
    KeyScriptError error = FindKeyScriptError(c.script);
    EXPECT_EQ(int(error.fault), int(c.fault)) << c.script;
    EXPECT_EQ(error.position, c.position) << c.script;
    EXPECT_EQ(error.piece, c.piece) << c.script;
  }
}

TEST(KeyNotation, EveryKeyWrittenReadsBackAsItself) {
  for (int code = 0; code < 256; ++code)
    for (int scan = 0; scan < 256; ++scan) {
      const Key key{uint8_t(code), uint8_t(scan)};
      const std::string written = Notation(key);
      // Most pairs are not keys and have no notation; the rest must come back with both code and
      // scan intact, so no two keys may share a notation.
      if (written.empty()) continue;
      const std::vector<Key> read = Parse(written);
      // Must stop the test here, because read[0] does not exist in an empty list.
      ASSERT_EQ(read.size(), 1u) << written;
      EXPECT_TRUE(read[0].code == key.code && read[0].scan == key.scan)
          << code << "," << scan << " written " << written;
    }
}

// Every key a device gives has a notation: the characters it types and the named keys.
TEST(KeyNotation, EveryKeyADeviceGivesCanBeWritten) {
  std::vector<Key> keys = Parse(
      "<enter><esc><space><backspace><tab><lt><up><down><left><right><home><end><pgup><pgdn>"
      "<ins><del><f1><f2><f3><f4><f5><f6><f7><f8><f9><f10>");
  // Each call gets the freshly added element to fill in place. One that stays at code 0 and scan 0
  // is passed over in the loop below.
  for (char letter = 'a'; letter <= 'z'; ++letter) KeyWithCtrl(letter, keys.emplace_back());
  for (char32_t c : cp865Unicode) KeyTyping(c, keys.emplace_back());
  for (Key key : keys) {
    if (key.code == 0 && key.scan == 0) continue;  // a character no key types
    EXPECT_NE(Notation(key), "") << int(key.code) << "," << int(key.scan);
  }
}

TEST(KeyNotation, KeysAreWrittenShort) {
  // The scan decides between keys of equal code: 13 with 28 is <enter>, 13 with 50 is <ctrl-m>,
  // and 13 with 0 is nothing.
  const std::pair<Key, std::string_view> cases[] = {
      {{'x', 0}, "x"},
      {{'<', 0}, "<lt>"},
      {{'>', 0}, ">"},
      {{' ', 0}, " "},
      {spaceKey, "<space>"},
      {{155, 0}, "ø"},
      {{179, 0}, "│"},
      {escKey, "<esc>"},
      {enterKey, "<enter>"},
      {ctrlCKey, "<ctrl-c>"},
      {{13, 50}, "<ctrl-m>"},
      {{8, 14}, "<backspace>"},
      {ExtendedKey(72), "<up>"},
      {ExtendedKey(68), "<f10>"},
      // Keys no device gives: none.
      {ExtendedKey(27), ""},
      {{13, 0}, ""},
      {{255, 0}, ""},
      {{0, 0}, ""},
      {{'a', 30}, ""},
      {{127, 0}, ""},
  };
  for (const auto& [key, written] : cases)
    EXPECT_EQ(Notation(key), written) << int(key.code) << "," << int(key.scan);
}

}  // namespace
