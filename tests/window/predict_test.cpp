// tobul-window with --predict: the screenshot and the animation's last picture show the question
// and the verdict, as the program run in this process on the scripted device shows them.
#include <gtest/gtest.h>

#include "machine/predict.h"
#include "support.h"
#include "texts/texts.h"

namespace {

const std::string binary = TOBUL_WINDOW_BINARY;

Image Picture(const std::string& keys, uint8_t screenType, bool predict,
              const Texts* language = &danish) {
  predictMode = predict;
  texts = language;
  Image picture = RenderProgram(keys, screenType);
  predictMode = false;
  texts = &danish;
  return picture;
}

// A wrong answer's verdict under the next question, in the small and the large cells and in
// English; without the option the same keys show no question.
TEST(WindowPredict, ScreenshotShowsTheQuestionAndTheVerdict) {
  struct Case {
    uint8_t screenType;
    bool english;
    const char* keys;
  } cases[] = {
      {0, false, "xU21"},
      {2, false, "xU21"},
      {3, true, "xE21"},
  };
  const std::string dir = TemporaryDirectory(), path = dir + "/shot.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::vector<std::string> arguments = {binary, "--predict", "--screen-type",
                                          std::to_string(c.screenType)};
    if (c.english) arguments.insert(arguments.end(), {"--lang", "en"});
    arguments.insert(arguments.end(), {"--screenshot", path, "--keys", c.keys});
    const ProcessResult run = RunProcess(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image shot;
    ASSERT_TRUE(ReadPng(path, shot));
    const Texts* language = c.english ? &english : &danish;
    EXPECT_TRUE(shot.pixels == Picture(c.keys, c.screenType, true, language).pixels);
    EXPECT_FALSE(shot.pixels == Picture(c.keys, c.screenType, false, language).pixels);
  }
}

// --animate takes the mode too: its last picture (the PNG written beside it) is the moment's.
TEST(WindowPredict, AnimationEndsOnTheVerdict) {
  const std::string dir = TemporaryDirectory();
  const std::string gif = dir + "/run.gif", png = dir + "/last.png";
  const ProcessResult run = RunProcess({binary, "--predict", "--animate", gif, "--key-delay", "0",
                                        "--screenshot", png, "--keys", "xU21"});
  if (run.exitCode == 2 && run.output.find("giflib") != std::string::npos)
    GTEST_SKIP() << "tobul-window is built without --animate";
  ASSERT_EQ(run.exitCode, 0) << run.output;
  Image last;
  ASSERT_TRUE(ReadPng(png, last));
  EXPECT_TRUE(last.pixels == Picture("xU21", 2, true).pixels);
  EXPECT_FALSE(ReadWholeFile(gif).empty());
}

}  // namespace
