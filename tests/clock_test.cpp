// The time of day in the eight digits that options and links give the seed time in.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "console/clock.h"

namespace {

TEST(SeedTime, EightDigitsOfATimeThatExists) {
  const std::pair<std::string_view, bool> cases[] = {
      {"00000000", true},  {"23595999", true},  {"12345678", true},  {"24000000", false},
      {"12605900", false}, {"12346000", false}, {"1234567", false},  {"123456789", false},
      {"12a45678", false}, {"", false},         {"-1234567", false}, {"1234567 ", false}};
  for (const auto& [text, valid] : cases) {
    TimeOfDay time{};
    EXPECT_EQ(ParseTimeOfDay(text, time), valid) << text;
    if (!valid) continue;
    char written[9];
    FormatTimeOfDay(time, written);
    EXPECT_EQ(written, text);
  }
}

}  // namespace
