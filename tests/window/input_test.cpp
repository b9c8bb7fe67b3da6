// Keys and text input as PC key codes, and where the picture sits in the window.
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "console/keys.h"
#include "platform/window/keymap.h"
#include "platform/window/layout.h"

namespace {

bool operator==(Key a, Key b) { return a.code == b.code && a.scan == b.scan; }

TEST(KeyMap, GivesThePcCodesOfKeysWithoutCharacters) {
  struct Case {
    SDL_Keycode sym;
    uint16_t modifiers;
    Key key;
  } cases[] = {
      {SDLK_RETURN, 0, enterKey},
      {SDLK_KP_ENTER, 0, enterKey},
      {SDLK_ESCAPE, 0, escKey},
      {SDLK_c, KMOD_LCTRL, ctrlCKey},
      {SDLK_c, KMOD_RCTRL | KMOD_SHIFT, ctrlCKey},
      {SDLK_a, KMOD_LCTRL, {1, 30}},
      {SDLK_UP, 0, ExtendedKey(scan::up)},
      {SDLK_DOWN, KMOD_SHIFT, ExtendedKey(scan::down)},
      {SDLK_LEFT, 0, ExtendedKey(scan::left)},
      {SDLK_RIGHT, 0, ExtendedKey(scan::right)},
      {SDLK_F1, 0, ExtendedKey(59)},
      {SDLK_F10, 0, ExtendedKey(68)},
      {SDLK_HOME, 0, ExtendedKey(71)},
      {SDLK_END, 0, ExtendedKey(79)},
      {SDLK_PAGEUP, 0, ExtendedKey(73)},
      {SDLK_PAGEDOWN, 0, ExtendedKey(81)},
      {SDLK_INSERT, 0, ExtendedKey(82)},
      {SDLK_DELETE, 0, ExtendedKey(83)},
  };
  for (const Case& c : cases) {
    Key key{0xFF, 0xFF};
    ASSERT_TRUE(MapKeyDown(c.sym, c.modifiers, key)) << SDL_GetKeyName(c.sym);
    EXPECT_TRUE(key == c.key) << SDL_GetKeyName(c.sym) << ": " << int(key.code) << "/"
                              << int(key.scan);
  }
}

TEST(KeyMap, LeavesCharacterKeysToTextInputAndDropsUnknownKeys) {
  // Letters, digits and space arrive as text; mapping them here too would type them twice.
  for (SDL_Keycode sym : {SDLK_a, SDLK_s, SDLK_1, SDLK_SPACE, SDLK_F12, SDLK_LSHIFT, SDLK_LCTRL}) {
    Key key;
    EXPECT_FALSE(MapKeyDown(sym, 0, key)) << SDL_GetKeyName(sym);
  }
  Key key;
  EXPECT_FALSE(MapKeyDown(SDLK_s, KMOD_LALT, key));
}

TEST(KeyMap, FullScreenToggles) {
  EXPECT_TRUE(IsFullScreenToggle(SDLK_F11, 0));
  EXPECT_TRUE(IsFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(IsFullScreenToggle(SDLK_RETURN, KMOD_RALT));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, 0));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_F10, 0));
}

TEST(TextInput, TypesCodePageCharactersAndDropsTheRest) {
  struct Case {
    const char* text;
    std::vector<int> codes;
  } cases[] = {
      {"S", {'S'}},
      {"j n", {'j', ' ', 'n'}},
      {"æøåÆØÅ", {145, 155, 134, 146, 157, 143}},
      {"ü€é", {129, 130}},  // no euro sign in the code page
      {"\t\x7F", {}},
      {"\xC3", {}},  // a broken sequence
  };
  for (const Case& c : cases) {
    Key keys[32];
    int count = MapTextInput(c.text, keys, 32);
    std::vector<int> codes;
    for (int i = 0; i < count; ++i) codes.push_back(keys[i].code);
    EXPECT_EQ(codes, c.codes) << c.text;
  }
  Key keys[2];
  EXPECT_EQ(MapTextInput("abc", keys, 2), 2);
}

TEST(Layout, KeepsAFourToThreePictureCentredInsideABorder) {
  struct Case {
    int windowWidth, windowHeight, frameWidth;
    PictureRect picture;
  } cases[] = {
      {1600, 1200, 800, {40, 30, 1520, 1140}},   // 4:3 window: border of 1/40 of the height
      {1920, 1080, 800, {276, 27, 1368, 1026}},  // wide: bars at the sides
      {800, 1000, 640, {20, 215, 760, 570}},     // tall: bars above and below
      {830, 630, 800, {15, 15, 800, 600}},       // the smallest window for the whole picture
      {829, 630, 800, {14, 15, 800, 600}},       // one pixel less: into the border, not smaller
      {100, 60, 800, {-350, -270, 800, 600}},    // tiny: the middle of the whole picture
      {100, 60, 640, {-270, -210, 640, 480}},    // and of the small cells' picture
  };
  for (const Case& c : cases) {
    PictureRect p = PictureIn(c.windowWidth, c.windowHeight, c.frameWidth);
    std::string window = std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight);
    EXPECT_EQ(p.x, c.picture.x) << window;
    EXPECT_EQ(p.y, c.picture.y) << window;
    EXPECT_EQ(p.width, c.picture.width) << window;
    EXPECT_EQ(p.height, c.picture.height) << window;
  }
}

// The window opens at the smallest size whose border leaves the picture it is meant to show;
// a pixel narrower or lower and the picture is smaller (no native frame here: 0 lets it
// shrink). At 912 the picture is 684 high, a multiple of 38, where a border of a 38th of the
// picture's height is a pixel wider than the rule needs.
TEST(Layout, TheWindowOpensAroundItsPicture) {
  for (int pictureWidth : {640, 800, 912, 1440, 1600}) {
    SCOPED_TRACE(pictureWidth);
    int width = 0, height = 0;
    WindowSizeAround(pictureWidth, width, height);
    PictureRect p = PictureIn(width, height, 0);
    int border = BorderIn(width, height);
    EXPECT_EQ(p.x, border);
    EXPECT_EQ(p.y, border);
    EXPECT_EQ(p.width, pictureWidth);
    EXPECT_EQ(p.height, pictureWidth * 3 / 4);
    EXPECT_LT(PictureIn(width - 1, height, 0).width, pictureWidth);
    EXPECT_LT(PictureIn(width, height - 1, 0).height, pictureWidth * 3 / 4);
  }
}

// The smallest window shows the native frame's width at 4:3 inside its border; in a smaller one
// the picture keeps its size and reaches into the border.
TEST(Layout, MinimumWindowShowsTheWholeNativeFrame) {
  for (int frameWidth : {640, 800}) {
    int width = 0, height = 0;
    MinimumWindowSize(frameWidth, width, height);
    PictureRect p = PictureIn(width, height, frameWidth);
    EXPECT_EQ(p.width, frameWidth);
    EXPECT_EQ(p.height, frameWidth * 3 / 4);
    EXPECT_GE(p.x, 4);
    EXPECT_GE(p.y, 4);
    EXPECT_LT(PictureIn(width - 1, height, frameWidth).x, BorderIn(width - 1, height)) << width;
    EXPECT_LT(PictureIn(width, height - 1, frameWidth).y, BorderIn(width, height - 1)) << height;
  }
}

}  // namespace
