// tobul-window --animate: the frames read back with giflib against the same keys run here.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <unistd.h>

#include <numeric>

#include "console/consolestate.h"
#include "gifread.h"
#include "platform/headless/headless.h"
#include "startup/startup.h"
#include "support.h"

namespace {

const std::string binary = TOBUL_WINDOW_BINARY;

struct Animated {
  ProcessResult run;
  bool read = false;
  DecodedGif gif;
};

// Runs tobul-window --animate path with the arguments and reads the GIF back.
Animated Animate(const std::string& path, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {binary, "--animate", path});
  Animated result;
  result.run = RunProcess(arguments);
  result.read = ReadGif(path, result.gif);
  return result;
}

std::vector<int> Delays(const DecodedGif& gif) {
  std::vector<int> delays;
  for (const DecodedFrame& frame : gif.frames) delays.push_back(frame.delay);
  return delays;
}

// The smallest rectangle that holds every pixel in which the two pictures differ.
GifRect ChangedRect(const std::vector<Rgba>& before, const std::vector<Rgba>& after, int width,
                    int height) {
  GifRect rect{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (!(before[std::size_t(y) * width + x] == after[std::size_t(y) * width + x])) {
        rect.left = std::min(rect.left, x), rect.right = std::max(rect.right, x + 1);
        rect.top = std::min(rect.top, y), rect.bottom = y + 1;
      }
  return rect;
}

bool SameRect(const GifRect& a, const GifRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What holds for every animation: the frame size, the text palette as the one colour table, the
// loop, the first frame whole, each later one only the rectangle that changed, with its
// unchanged pixels transparent.
void ExpectWellFormed(const DecodedGif& gif, int width, int height) {
  EXPECT_EQ(gif.width, width);
  EXPECT_EQ(gif.height, height);
  EXPECT_EQ(gif.colours, std::vector<Rgba>(palette, palette + 16));
  EXPECT_FALSE(gif.localColourTables);
  EXPECT_TRUE(gif.loopsForever);
  ASSERT_FALSE(gif.frames.empty());
  EXPECT_TRUE(SameRect(gif.frames[0].rect, {0, 0, width, height}));
  for (std::size_t i = 1; i < gif.frames.size(); ++i) {
    const DecodedFrame &before = gif.frames[i - 1], &frame = gif.frames[i];
    GifRect changed = ChangedRect(before.composed, frame.composed, width, height);
    EXPECT_GT(changed.right, changed.left) << "frame " << i << " shows nothing new";
    EXPECT_TRUE(SameRect(frame.rect, changed)) << "frame " << i;
    EXPECT_EQ(frame.transparentPixels,
              UnchangedPixels(before.composed, frame.composed, width, frame.rect))
        << "frame " << i;
  }
}

// Two steps of HENT: the title, the menu and the start prompt each wait for a key; step 1 (a bus
// transfer) shows four pictures 500, 500, 500 and 400 ms apart and waits at its prompt; step 2
// clears the bus value (200 ms), erases the arrows (500), shows the pulse (500) and its effect
// (400), and its prompt, where the keys run out, is the last frame.
const char twoSteps[] = "xU<space><space>";
// The frames at a wait for a key, with the keys typed before it.
const std::pair<std::size_t, const char*> keyWaits[] = {
    {0, ""}, {1, "x"}, {2, "xU"}, {7, "xU<space>"}, {12, "xU<space><space>"}};

TEST(Animate, EachWaitOnAChangedScreenIsAFrameHeldForTheWait) {
  std::string dir = TemporaryDirectory(), gifPath = dir + "/run.gif", pngPath = dir + "/last.png";
  Animated a = Animate(gifPath, {"--keys", twoSteps, "--screenshot", pngPath});
  ASSERT_EQ(a.run.exitCode, 0) << a.run.output;
  EXPECT_EQ(a.run.output, "");
  ASSERT_TRUE(a.read);
  ExpectWellFormed(a.gif, 800, 350);
  EXPECT_EQ(Delays(a.gif),
            (std::vector<int>{150, 150, 150, 50, 50, 50, 40, 150, 20, 50, 50, 40, 300}));
  ASSERT_EQ(a.gif.frames.size(), 13u);
  for (auto [frame, keys] : keyWaits)
    EXPECT_TRUE(a.gif.frames[frame].composed == RenderProgram(keys, 2).pixels)
        << "frame " << frame << " after \"" << keys << "\"";
  // The screenshot taken at the same time is the last frame, pixel for pixel.
  Image shot;
  ASSERT_TRUE(ReadPng(pngPath, shot));
  EXPECT_TRUE(shot.pixels == a.gif.frames.back().composed);
  EXPECT_EQ(DirectoryEntries(dir), (std::vector<std::string>{"last.png", "run.gif"}));
}

// A step back among the keys with --back shows the prompt before again, as the next frame, and
// the run goes on from there.
TEST(Animate, ABackspaceInTheKeysStepsBackWithBack) {
  std::string dir = TemporaryDirectory(), gifPath = dir + "/back.gif";
  Animated a = Animate(gifPath, {"--back", "--keys", "xU<space><space><backspace><space>"});
  ASSERT_EQ(a.run.exitCode, 0) << a.run.output;
  EXPECT_EQ(a.run.output, "");
  ASSERT_TRUE(a.read);
  ExpectWellFormed(a.gif, 800, 350);
  // The prompts in the order shown: after step 1, after step 2, after step 1 again, and after
  // step 2 again, the last frame.
  const std::vector<Rgba> first = RenderProgram("xU<space>", 2).pixels,
                          second = RenderProgram("xU<space><space>", 2).pixels;
  std::vector<int> prompts;
  for (const DecodedFrame& frame : a.gif.frames)
    if (frame.composed == first || frame.composed == second)
      prompts.push_back(frame.composed == first ? 1 : 2);
  EXPECT_EQ(prompts, (std::vector<int>{1, 2, 1, 2}));
  EXPECT_TRUE(a.gif.frames.back().composed == second);
}

TEST(Animate, SpeedDividesThePausesAndChangesNothingElse) {
  std::string dir = TemporaryDirectory();
  Animated normal = Animate(dir + "/normal.gif", {"--keys", twoSteps, "--screen-type", "0"});
  ASSERT_TRUE(normal.read) << normal.run.output;
  ExpectWellFormed(normal.gif, 640, 250);
  struct Case {
    const char* speed;
    std::vector<int> delays;
  } cases[] = {
      {"1", {150, 150, 150, 50, 50, 50, 40, 150, 20, 50, 50, 40, 300}},
      {"2", {150, 150, 150, 25, 25, 25, 20, 150, 10, 25, 25, 20, 300}},
      {"0.25", {150, 150, 150, 200, 200, 200, 160, 150, 80, 200, 200, 160, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Animated run =
        Animate(dir + "/run.gif", {"--keys", twoSteps, "--screen-type", "0", "--speed", c.speed});
    ASSERT_EQ(run.run.exitCode, 0) << run.run.output;
    ASSERT_TRUE(run.read);
    EXPECT_EQ(Delays(run.gif), c.delays);
    ASSERT_EQ(run.gif.frames.size(), normal.gif.frames.size());
    for (std::size_t i = 0; i < run.gif.frames.size(); ++i) {
      EXPECT_TRUE(SameRect(run.gif.frames[i].rect, normal.gif.frames[i].rect)) << i;
      EXPECT_TRUE(run.gif.frames[i].composed == normal.gif.frames[i].composed) << i;
    }
  }
}

// The whole animation lasts what the pauses took on the virtual clock, at the speed given, plus
// the key delay for every key read and the last frame's 3 s.
TEST(Animate, LastsThePausesPlusTheKeyDelaysPlusTheEnd) {
  const std::string wholeRun = "xU" + std::string(7, ' ') + "<esc>";
  struct Case {
    const char* speed;
    double speedValue;
    const char* keyDelay;
    int keyDelayMs;
  } cases[] = {{"1", 1, "1500", 1500}, {"2", 2, "700", 700}, {"0.5", 0.5, "0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    HeadlessDevice device(2);
    device.Type(wholeRun);
    RunProgram(device, c.speedValue);
    std::string path = TemporaryDirectory() + "/run.gif";
    Animated a = Animate(path, {"--keys", wholeRun, "--speed", c.speed, "--key-delay", c.keyDelay});
    ASSERT_EQ(a.run.exitCode, 0) << a.run.output;
    ASSERT_TRUE(a.read);
    ExpectWellFormed(a.gif, 800, 350);
    std::vector<int> delays = Delays(a.gif);
    EXPECT_EQ(std::accumulate(delays.begin(), delays.end(), 0LL) * 10,
              device.clockMs + device.keysRead * c.keyDelayMs + 3000);
    EXPECT_EQ(delays.back(), 300);
    EXPECT_TRUE(a.gif.frames.back().composed == RenderProgram(wholeRun, 2).pixels)
        << "the run ends at the menu";
  }
}

// The animation ends where the program ends, written with exit 0 however it ended (Ctrl-C at
// the title screen is the program's own 255), and says how many keys were never read.
TEST(Animate, EndsWhenTheProgramEnds) {
  struct Case {
    const char* keys;
    const char* shownKeys;  // what the program had read when it ended
    const char* says;
  } cases[] = {
      {"xAj<space><space>", "xAj",
       "tobul-window: warning: --keys: 2 keys typed after the program ended were not used.\n"},
      {"<ctrl-c>x", "<ctrl-c>",
       "tobul-window: warning: --keys: 1 key typed after the program ended was not used.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string dir = TemporaryDirectory(), path = dir + "/end.gif";
    Animated a = Animate(path, {"--keys", c.keys, "--screen-type", "1"});
    EXPECT_EQ(a.run.exitCode, 0);
    EXPECT_EQ(a.run.output, c.says);
    ASSERT_TRUE(a.read);
    ExpectWellFormed(a.gif, 640, 250);
    EXPECT_EQ(a.gif.frames.back().delay, 300);
    EXPECT_TRUE(a.gif.frames.back().composed == RenderProgram(c.shownKeys, 1).pixels);
    EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{"end.gif"});
  }
}

}  // namespace
