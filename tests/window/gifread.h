// Reading a GIF file back with giflib, its frames composed as a viewer shows them.
#pragma once

#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/window/gif.h"

struct DecodedFrame {
  GifRect rect;
  int delay;  // centiseconds
  int disposal;
  int transparent;             // the colour index that leaves the pixel below, or -1
  int transparentPixels;       // how many of the rectangle's pixels have it
  std::vector<Rgba> composed;  // the whole picture a viewer shows at this frame
};

struct DecodedGif {
  int width = 0, height = 0;
  std::vector<Rgba> colours;  // the global colour table
  bool loopsForever = false;
  bool localColourTables = false;
  std::vector<DecodedFrame> frames;
};

// False when giflib cannot read the file or it has no global colour table.
bool ReadGif(const std::string& path, DecodedGif& animation);

// The pixels in the rectangle that are equal in the two pictures (of width pixels a row).
int UnchangedPixels(const std::vector<Rgba>& before, const std::vector<Rgba>& after, int width,
                    const GifRect& rect);
