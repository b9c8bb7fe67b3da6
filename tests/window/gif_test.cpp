// The GIF writer: frames, delays, changed rectangles and the loop, read back with giflib.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include "gifread.h"
#include "platform/window/gif.h"
#include "support.h"

namespace {

// Scripts of shows and holds drive the GIF writer from GifBegin to GifFinish, and the file it
// leaves is decoded again and compared with what should have been on screen. The pictures are
// small grids of palette colours, row by row from the top left, so the changed rectangles and
// delays can be worked out by hand. Further tests cover the rounding of delays, rendered program
// screens at full size, and failures. The failing cases also look at the directory, since neither
// a half-written file nor a temporary one may stay behind.
constexpr int width = 24, height = 10;
using Picture = std::vector<Rgba>;

Picture Filled(int colour) { return Picture(width * height, palette[colour]); }

// The picture 'A' below with pixels of all sixteen colours changed.
Picture AllColoursOverA(Picture a) {
  // Row 9 gets colours 0 to 15 at x 4 to 19. Together with (3, 3) the changes span the rectangle
  // {3, 3, 20, 10}.
  for (int colour = 0; colour < 16; ++colour) a[9 * width + 4 + colour] = palette[colour];
  a[3 * width + 3] = palette[1];  // (5, 9) had colour 1 already; (3, 3) had 14
  return a;
}

// Right and bottom are exclusive, as in GifRect: 2, 2, 5, 4 paints three columns and two rows.
Picture Painted(Picture picture, int left, int top, int right, int bottom, int colour) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) picture[y * width + x] = palette[colour];
  return picture;
}

std::unique_ptr<GifAnimation> NewAnimation() { return std::make_unique<GifAnimation>(); }

// A step of the recorder: show a named picture, or hold the last one for some milliseconds.
struct Step {
  // A show ignores ms and a hold has no picture, so just one of the two fields counts in a step.
  char picture;  // 0 for a hold
  int ms;
};

struct Expected {
  char picture;
  int delay;
  GifRect rect;
};

struct Script {
  const char* what;
  std::vector<Step> steps;
  // Goes to GifFinish as the time still owed to the last picture: F has no hold of its own, so its
  // 15 ms alone give a delay of 2.
  int lastHoldMs;
  std::vector<Expected> frames;
};

// Times are summed per picture before rounding. B is held for 30 and 24 ms, which makes 54 ms and
// a delay of 5, where rounding each hold would give 3 + 2 by luck only; D's 4 and 6 ms make 10 ms
// and a delay of 1, not 1 + 1. A rectangle is measured against the last frame kept, so F's covers
// D's block as well as its own corner pixel: {10, 0, 24, 8}.
TEST(Gif, RecordsEachPictureWithTheTimeItWasShownAndOnlyWhatChanged) {
  const std::map<char, Picture> pictures = {
      {'A', Painted(Filled(1), 2, 2, 5, 4, 14)},
      {'B', Painted(Painted(Filled(1), 2, 2, 5, 4, 14), 10, 3, 12, 8, 15)},
      {'C', Filled(4)},
      {'D', Painted(Painted(Filled(1), 2, 2, 5, 4, 14), 10, 3, 12, 8, 0)},  // B, one part changed
      {'E', Painted(Filled(1), 0, 9, 24, 10, 7)},
      {'F', Painted(Painted(Filled(1), 2, 2, 5, 4, 14), 23, 0, 24, 1, 12)},
      {'G', AllColoursOverA(Painted(Filled(1), 2, 2, 5, 4, 14))},
  };
  const GifRect whole{0, 0, width, height};
  const Script scripts[] = {
      {"every kind of step",
       {{'A', 0},
        {0, 100},
        {'B', 0},
        {0, 30},
        {'B', 0},  // the same picture again continues it
        {0, 24},
        {'C', 0},  // never on show: dropped
        {'D', 0},
        {0, 4},
        {'E', 0},  // dropped, and D comes back: D continues
        {'D', 0},
        {0, 6},
        {'F', 0}},
       15,
       {{'A', 10, whole},
        {'B', 5, {10, 3, 12, 8}},
        {'D', 1, {10, 3, 12, 8}},
        {'F', 2, {10, 0, 24, 8}}}},
      {"identical pictures make one frame",
       {{'A', 0}, {0, 50}, {'A', 0}, {0, 50}, {'A', 0}, {0, 50}},
       0,
       {{'A', 15, whole}}},
      {"a first picture without time is dropped",
       {{'C', 0}, {'A', 0}, {0, 20}, {'F', 0}, {0, 20}},
       0,
       {{'A', 2, whole}, {'F', 2, {23, 0, 24, 1}}}},
      {"the last picture is kept with no time left",
       {{'A', 0}, {0, 20}, {'B', 0}},
       0,
       {{'A', 2, whole}, {'B', 0, {10, 3, 12, 8}}}},
      {"changes in all sixteen colours leave nothing transparent",
       {{'A', 0}, {0, 20}, {'G', 0}, {0, 20}, {'A', 0}},
       10,
       {{'A', 2, whole}, {'G', 2, {3, 3, 20, 10}}, {'A', 1, {3, 3, 20, 10}}}},
      {"holds before any picture count for nothing",
       {{0, 500}, {'A', 0}, {0, 0}, {0, 5}},
       0,
       {{'A', 1, whole}}},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.what);
    std::string dir = TemporaryDirectory(), path = dir + "/run.gif";
    auto gif = NewAnimation();
    ASSERT_TRUE(GifBegin(*gif, path.c_str(), width, height)) << GifReason(*gif);
    for (const Step& step : script.steps) {
      bool ok =
          step.picture ? GifShow(*gif, pictures.at(step.picture).data()) : GifHold(*gif, step.ms);
      ASSERT_TRUE(ok);
    }
    ASSERT_TRUE(GifFinish(*gif, script.lastHoldMs)) << GifReason(*gif);
    // Once finished, the file stands under its own name with nothing beside it.
    EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{"run.gif"});

    DecodedGif animation;
    ASSERT_TRUE(ReadGif(path, animation));
    EXPECT_EQ(animation.width, width);
    EXPECT_EQ(animation.height, height);
    // The table must match the palette in order as well as in content, because the check below
    // takes a table index for a palette colour.
    EXPECT_EQ(animation.colours, std::vector<Rgba>(palette, palette + 16));
    EXPECT_FALSE(animation.localColourTables);
    EXPECT_TRUE(animation.loopsForever);
    // This has to stop the test on a mismatch, as the loop indexes both lists by the same i.
    ASSERT_EQ(animation.frames.size(), script.frames.size());
    for (std::size_t i = 0; i < script.frames.size(); ++i) {
      const DecodedFrame& frame = animation.frames[i];
      const Expected& expected = script.frames[i];
      SCOPED_TRACE(testing::Message() << "frame " << i << " (" << expected.picture << ")");
      EXPECT_EQ(frame.delay, expected.delay);
      // Later frames carry just the changed rectangle, so the rest of the picture must stay in
      // place. ReadGif composes on that assumption too.
      EXPECT_EQ(frame.disposal, DISPOSE_DO_NOT);
      EXPECT_EQ(frame.rect.left, expected.rect.left);
      EXPECT_EQ(frame.rect.top, expected.rect.top);
      EXPECT_EQ(frame.rect.right, expected.rect.right);
      EXPECT_EQ(frame.rect.bottom, expected.rect.bottom);
      EXPECT_TRUE(frame.composed == pictures.at(expected.picture));
      // Inside the rectangle exactly the unchanged pixels are transparent, in a colour that no
      // changed pixel has; only changes in all sixteen colours leave none for it.
      if (i == 0) {
        EXPECT_EQ(frame.transparent, NO_TRANSPARENT_COLOR);
        continue;
      }
      // The decoded picture of the frame before, already compared with the expected one in the
      // previous round.
      const Picture& before = animation.frames[i - 1].composed;
      // Bit c is set when some changed pixel now has colour c, so 0xFFFF means that no index is
      // free to stand for transparency.
      uint16_t changedColours = 0;
      for (int y = frame.rect.top; y < frame.rect.bottom; ++y)
        for (int x = frame.rect.left; x < frame.rect.right; ++x)
          if (!(before[y * width + x] == frame.composed[y * width + x]))
            for (int c = 0; c < 16; ++c)
              if (frame.composed[y * width + x] == palette[c]) changedColours |= 1 << c;
      if (frame.transparent == NO_TRANSPARENT_COLOR) {
        EXPECT_EQ(changedColours, 0xFFFF);
      } else {
        // The count is enough: a changed pixel made transparent would already have spoilt the
        // composed picture, and an unchanged one written out would lower the count. For G the
        // rectangle has 17 * 7 = 119 pixels, of which 16 changed, leaving 103.
        EXPECT_EQ(frame.transparentPixels,
                  UnchangedPixels(before, frame.composed, width, frame.rect));
      }
    }
  }
}

// Halves round up (15 ms gives 2, 25 ms gives 3), 1 to 4 ms are lifted to 1, and negative times
// count as 0. The top is 65535, the most a GIF's 16-bit delay field holds.
TEST(Gif, DelayIsRoundedToCentisecondsAndNeverZeroForAPositiveTime) {
  const int cases[][2] = {{0, 0},          {-3, 0},         {1, 1},          {4, 1},    {5, 1},
                          {14, 1},         {15, 2},         {25, 3},         {994, 99}, {995, 100},
                          {655349, 65535}, {655360, 65535}, {3600000, 65535}};
  for (const auto& c : cases) EXPECT_EQ(GifDelay(c[0]), c[1]) << c[0] << " ms";
}

TEST(Gif, RecordsRenderedScreensAtFullSize) {
  // Neighbouring screens must differ, or the writer would join them and the frame count below
  // would fall short of four.
  const char* keys[] = {"", "x", "xS", "xS<down>"};
  std::vector<Image> screens;
  for (const char* k : keys) screens.push_back(RenderProgram(k, 2));
  std::string path = TemporaryDirectory() + "/screens.gif";
  auto gif = NewAnimation();
  ASSERT_TRUE(GifBegin(*gif, path.c_str(), screens[0].width, screens[0].height));
  for (const Image& screen : screens) {
    ASSERT_TRUE(GifShow(*gif, screen.pixels.data()));
    ASSERT_TRUE(GifHold(*gif, 250));
  }
  ASSERT_TRUE(GifFinish(*gif, 1000)) << GifReason(*gif);

  DecodedGif animation;
  ASSERT_TRUE(ReadGif(path, animation));
  EXPECT_EQ(animation.width, 800);
  EXPECT_EQ(animation.height, 350);
  ASSERT_EQ(animation.frames.size(), screens.size());
  for (std::size_t i = 0; i < screens.size(); ++i) {
    EXPECT_TRUE(animation.frames[i].composed == screens[i].pixels) << keys[i];
    // The last screen has its own 250 ms and the 1000 ms from GifFinish: 1250 ms, or 125.
    EXPECT_EQ(animation.frames[i].delay, i + 1 < screens.size() ? 25 : 125);
  }
}

TEST(Gif, ReportsWhatItCannotWriteAndLeavesNothing) {
  auto gif = NewAnimation();
  std::string dir = TemporaryDirectory();
  std::string missing = dir + "/missing/run.gif";
  EXPECT_FALSE(GifBegin(*gif, missing.c_str(), width, height));
  EXPECT_STREQ(GifReason(*gif), std::strerror(ENOENT));
  EXPECT_FALSE(GifShow(*gif, Filled(1).data()));  // a writer that did not begin takes nothing
  EXPECT_FALSE(GifFinish(*gif, 10));

  // The same object may try to begin again after a failure, and the reason is then the new one.
  EXPECT_FALSE(GifBegin(*gif, (dir + "/big.gif").c_str(), maxFrameWidth + 1, height));
  EXPECT_STREQ(GifReason(*gif), std::strerror(EINVAL));
  EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{});
}

TEST(Gif, AFailedWriteLeavesTheOldFile) {
  std::string dir = TemporaryDirectory(), path = dir + "/run.gif";
  WriteWholeFile(path, "old");
  // Noise compresses badly, so the file passes the limit part of the way through.
  std::vector<Picture> noise(3, Filled(0));
  unsigned seed = 1;
  // The top four bits of a wrapping 32-bit generator pick the colour: the first step gives
  // 1103527590, whose top bits are 4. The seed runs on through all three pictures, so they differ
  // and are not joined into one frame.
  for (Picture& picture : noise)
    for (Rgba& pixel : picture) pixel = palette[(seed = seed * 1103515245 + 12345) >> 28];
  // The size limit and the signal setting apply to a whole process, so a child takes them on and
  // the other tests keep theirs.
  std::string result = InChild([&]() -> std::string {
    // By default SIGXFSZ would kill the child; ignored, it lets the write fail with EFBIG.
    signal(SIGXFSZ, SIG_IGN);
    // Three pictures of 240 pixels at four bits are 360 bytes even before the headers, well over
    // 200.
    rlimit limit{200, 200};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "cannot limit";
    auto gif = NewAnimation();
    if (!GifBegin(*gif, path.c_str(), width, height)) return GifReason(*gif);
    // Buffering may delay the error, so whichever call fails first gives the reason.
    for (const Picture& picture : noise)
      if (!GifShow(*gif, picture.data()) || !GifHold(*gif, 100)) return GifReason(*gif);
    return GifFinish(*gif, 100) ? "ok" : GifReason(*gif);
  });
  EXPECT_EQ(result, std::strerror(EFBIG));
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(DirectoryEntries(dir), std::vector<std::string>{"run.gif"});
}

}  // namespace
