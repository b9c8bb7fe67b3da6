// Where the picture sits in the window: 4:3 as on a monitor, inside a black border.
#pragma once

struct PictureRect {
  int x, y, width, height;
};

// The largest 4:3 rectangle, centred, that leaves a border of at least 1/40 of the window's
// smaller side (and 4 pixels) all round; the border is where the bell flashes.
inline PictureRect PictureIn(int windowWidth, int windowHeight) {
  int smaller = windowWidth < windowHeight ? windowWidth : windowHeight;
  int border = smaller / 40 > 4 ? smaller / 40 : 4;
  int width = windowWidth - 2 * border, height = windowHeight - 2 * border;
  if (width * 3 > height * 4)
    width = height * 4 / 3;
  else
    height = width * 3 / 4;
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}
