// Where the picture sits in the window: 4:3 as on a monitor, inside a black border.
#pragma once

struct PictureRect {
  int x, y, width, height;
};

// The border all round the picture: 1/40 of the window's smaller side, at least 4 pixels. It is
// where the bell flashes.
inline int BorderIn(int windowWidth, int windowHeight) {
  int smaller = windowWidth < windowHeight ? windowWidth : windowHeight;
  return smaller / 40 > 4 ? smaller / 40 : 4;
}

// The largest 4:3 rectangle, centred, inside the border, but never narrower than the native
// frame (frameWidth x frameWidth * 3/4): scaled smaller, the picture would drop whole pixel rows
// and columns of the cells and garble the text. A window too small for it shows its middle.
inline PictureRect PictureIn(int windowWidth, int windowHeight, int frameWidth) {
  int border = BorderIn(windowWidth, windowHeight);
  int width = windowWidth - 2 * border, height = windowHeight - 2 * border;
  if (width * 3 > height * 4)
    width = height * 4 / 3;
  else
    height = width * 3 / 4;
  if (width < frameWidth) width = frameWidth, height = frameWidth * 3 / 4;
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

// The smallest window whose border (BorderIn) leaves room for a picture pictureWidth wide at 4:3.
inline void WindowSizeAround(int pictureWidth, int& width, int& height) {
  int pictureHeight = pictureWidth * 3 / 4;
  height = pictureHeight;
  while (height - 2 * BorderIn(1 << 20, height) < pictureHeight) ++height;
  width = pictureWidth;
  while (width - 2 * BorderIn(width, height) < pictureWidth) ++width;
}

// The smallest window that shows the whole picture at native size inside its border.
inline void MinimumWindowSize(int frameWidth, int& width, int& height) {
  WindowSizeAround(frameWidth, width, height);
}
