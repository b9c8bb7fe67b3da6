// Recording an animation as a looping GIF file on the 16-colour text palette.
#pragma once

#include <cstdint>

#include "platform/outputfile.h"
#include "platform/render.h"

struct GifFileType;

inline constexpr uint8_t unchangedPixel = 0x10;  // beside a palette index in GifAnimation

// A rectangle of pixels, right and bottom exclusive; empty when right <= left.
struct GifRect {
  int left, top, right, bottom;
};

// One animation being written. A frame's delay comes before its picture in the file, so the
// picture on show is held until the next different picture (or the end) fixes its time. Each
// frame after the first holds only the rectangle that changed, and in it the pixels that did not
// change are transparent (a colour index that none of the changed pixels has), so that a few
// scattered changes compress to little more than themselves. Large (two pictures of palette
// indices at the largest frame size): keep it in static storage.
struct GifAnimation {
  OutputFile output;
  GifFileType* gif = nullptr;  // null when not open (never begun, finished, or failed)
  int width = 0, height = 0;
  // Palette indices; unchangedPixel marks a pixel equal to the picture before it in the file.
  uint8_t pictures[2][maxFrameWidth * maxFrameHeight];
  int held = 0;  // pictures[held] is on show with heldMs on it, not written yet
  bool holding = false;
  bool shown = false;  // pictures[1 - held] was shown since and has had no time yet
  GifRect heldChange{}, shownChange{};         // what each differs in from the picture before it
  uint16_t heldColours = 0, shownColours = 0;  // bit i: a changed pixel has colour i
  int64_t heldMs = 0;
  int gifError = 0;  // giflib's error code when it failed other than in a write
};

// Starts an animation of width x height pixels (at most the largest frame) at path, looping
// forever; false, with nothing at path, when it cannot.
bool GifBegin(GifAnimation& gif, const char* path, int width, int height);
// A new picture appears: a width x height RGBA frame as RenderFrame draws it, each pixel one of
// the palette's colours. A picture that gets no time before the next one is never written; one
// equal to the picture on show only lengthens that.
bool GifShow(GifAnimation& gif, const Rgba* frame);
// The picture last shown stays for ms more milliseconds.
bool GifHold(GifAnimation& gif, int ms);
// The last picture stays lastHoldMs, then the file is completed and put in place. False when
// anything failed: then nothing of it is left at the path.
bool GifFinish(GifAnimation& gif, int lastHoldMs);
// Ends the animation without completing it; nothing is left at the path.
void GifAbandon(GifAnimation& gif);
// Why the last call failed.
const char* GifReason(const GifAnimation& gif);

// A frame's delay in the file: centiseconds rounded to nearest, at least 1 for any positive
// time, at most the format's 65535.
int GifDelay(int64_t ms);
