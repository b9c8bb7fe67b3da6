// The web page's screen text: lamps read as binary digits, everything else as shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scenario.h"
#include "console/console.h"
#include "display/lamps.h"
#include "machine/machine.h"
#include "platform/web/screentext.h"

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

TEST_P(ScreenTextOf, WiresReadAsTheirLinesAndLampsBesideThemAsDigits) {
  MoveCursor(3, 2);
  WriteText(busPattern);
  WriteText(nibbleGlyphs[9]);
  EXPECT_EQ(Row(2), "  ▕‖▏▕‖▏▕‖▏▕‖▏1001");
}

INSTANTIATE_TEST_SUITE_P(SmallAndLargeCells, ScreenTextOf, ::testing::Values(0, 2));

TEST(ScreenText, CharactersAsShownWithoutTrailingBlanks) {
  HeadlessDevice device;
  StartConsole(device);
  // A braille stand-in that no lamp has, and one column of a lamp with another dot beside.
  constexpr uint8_t odd = 200, mixed = 201;
  SetStandIn(odd, U'\u2801');
  SetStandIn(mixed, U'\u2800' + 0x47 + 0x10);
  MoveCursor(2, 1);
  WriteText("læs ½"_cp);
  const char codes[] = {' ', char(odd), char(mixed), ' ', ' '};
  WriteText({codes, sizeof codes});
  EXPECT_EQ(Text(1, 3), " læs ½ ⠁⡗\n\n\n");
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

}  // namespace
