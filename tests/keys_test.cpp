// The key notation of scripts.
#include <gtest/gtest.h>

#include <vector>

#include "platform/keys.h"

namespace {

std::vector<Key> Parse(std::string_view script) {
  std::vector<Key> keys(64);
  int count = ParseKeys(script, keys.data(), int(keys.size()));
  keys.resize(count < 0 ? 0 : std::size_t(count));
  return keys;
}

TEST(KeyNotation, PlainNamedAndDanishKeys) {
  std::vector<Key> keys = Parse("x<space>S<down><esc><enter>ø<lt><f10><ctrl-c>");
  std::vector<std::pair<int, int>> expected = {{'x', 0},  {32, 57},  {'S', 0}, {0, 80},
                                               {27, 1},   {13, 28},  {155, 0}, {'<', 0},
                                               {0, 68},   {3, 46}};
  ASSERT_EQ(keys.size(), expected.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].code, expected[i].first) << i;
    if (keys[i].code == 0 || expected[i].second) {
      EXPECT_EQ(keys[i].scan, expected[i].second) << i;
    }
  }
}

TEST(KeyNotation, BadScriptsAreRefusedWithTheirPosition) {
  for (std::string_view script : {"ab<nokey>", "ab<esc", "ab€"}) {
    std::size_t errorAt = 99;
    EXPECT_EQ(ParseKeys(script, nullptr, 0, &errorAt), -1) << script;
    EXPECT_EQ(errorAt, 2u) << script;
  }
}

}  // namespace
