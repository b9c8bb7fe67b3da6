// The GIF writer: palette indices, changed rectangles and frame delays through giflib.
#include "platform/window/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace {

// The palette entry nearest to a colour (the exact one for the renderer's colours).
uint8_t PaletteIndex(Rgba colour) {
  int best = 0, bestDistance = INT_MAX;
  for (int i = 0; i < 16 && bestDistance > 0; ++i) {
    int r = colour.r - palette[i].r, g = colour.g - palette[i].g, b = colour.b - palette[i].b;
    int distance = r * r + g * g + b * b;
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return uint8_t(best);
}

int WriteToOutput(GifFileType* file, const GifByteType* data, int size) {
  auto& output = *static_cast<OutputFile*>(file->UserData);
  return int(std::fwrite(data, 1, std::size_t(size), output.file));
}

// Closes giflib's side and removes what was written. The reason stays the first one: a failed
// write's errno, or else giflib's code.
void Fail(GifAnimation& gif) {
  if (gif.output.error) gif.gifError = 0;
  GifAbandon(gif);
}

bool PutLoopForever(GifFileType* file) {
  static const char application[] = "NETSCAPE2.0";
  static const GifByteType loop[3] = {1, 0, 0};  // sub-block 1: repeat count 0, for ever
  return EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(file, sizeof application - 1, application) == GIF_OK &&
         EGifPutExtensionBlock(file, sizeof loop, loop) == GIF_OK &&
         EGifPutExtensionTrailer(file) == GIF_OK;
}

// The lowest colour index that no changed pixel has, which then stands for "unchanged"; none
// when the changes use all sixteen.
int TransparentIndex(uint16_t changedColours) {
  return changedColours == 0xFFFF ? NO_TRANSPARENT_COLOR : __builtin_ctz(~changedColours & 0xFFFF);
}

// Writes the held picture's changed rectangle with the time it was on show.
bool WriteHeld(GifAnimation& gif) {
  int transparent = TransparentIndex(gif.heldColours);
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // the next rectangle is drawn over this picture
  control.UserInputFlag = false;
  control.DelayTime = GifDelay(gif.heldMs);
  control.TransparentColor = transparent;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  const GifRect& r = gif.heldChange;
  bool ok =
      EGifPutExtension(gif.gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK &&
      EGifPutImageDesc(gif.gif, r.left, r.top, r.right - r.left, r.bottom - r.top, false,
                       nullptr) == GIF_OK;
  const uint8_t* picture = gif.pictures[gif.held];
  GifPixelType line[maxFrameWidth];
  for (int y = r.top; ok && y < r.bottom; ++y) {
    const uint8_t* pixels = picture + y * gif.width;
    for (int x = r.left; x < r.right; ++x) {
      uint8_t pixel = pixels[x];
      bool unchanged = (pixel & unchangedPixel) && transparent != NO_TRANSPARENT_COLOR;
      line[x - r.left] = GifPixelType(unchanged ? transparent : pixel & 0x0F);
    }
    ok = EGifPutLine(gif.gif, line, r.right - r.left) == GIF_OK;
  }
  // giflib ignores the result of some of its writes; the output has seen every one.
  if (ok && !gif.output.error) return true;
  gif.gifError = gif.gif->Error;
  Fail(gif);
  return false;
}

// The picture shown last becomes the one on show; the one before it is written.
bool TakeShown(GifAnimation& gif) {
  if (gif.holding && !WriteHeld(gif)) return false;
  gif.held = 1 - gif.held;
  gif.heldChange = gif.shownChange;
  gif.heldColours = gif.shownColours;
  gif.heldMs = 0;
  gif.holding = true;
  gif.shown = false;
  return true;
}

}  // namespace

int GifDelay(int64_t ms) {
  if (ms <= 0) return 0;
  return int(std::clamp<int64_t>((ms + 5) / 10, 1, 65535));
}

bool GifBegin(GifAnimation& gif, const char* path, int width, int height) {
  gif.gif = nullptr;
  gif.width = width;
  gif.height = height;
  gif.held = 0;
  gif.holding = gif.shown = false;
  gif.heldMs = 0;
  gif.gifError = 0;
  if (width < 1 || height < 1 || width > maxFrameWidth || height > maxFrameHeight) {
    gif.output.error = EINVAL;
    return false;
  }
  if (!OutputOpen(gif.output, path)) return false;
  gif.gif = EGifOpen(&gif.output, WriteToOutput, &gif.gifError);
  if (!gif.gif) {
    OutputAbandon(gif.output);
    return false;
  }
  EGifSetGifVersion(gif.gif, true);  // the delays and the loop are GIF89 extensions
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  ColorMapObject colourMap{16, 4, false, colours};  // giflib keeps a copy
  if (EGifPutScreenDesc(gif.gif, width, height, 8, 0, &colourMap) == GIF_OK &&
      PutLoopForever(gif.gif) && !gif.output.error)
    return true;
  gif.gifError = gif.gif->Error;
  Fail(gif);
  return false;
}

bool GifShow(GifAnimation& gif, const Rgba* frame) {
  if (!gif.gif) return false;
  uint8_t* picture = gif.pictures[1 - gif.held];
  const uint8_t* before = gif.pictures[gif.held];
  GifRect change{gif.width, gif.height, 0, 0};
  uint16_t colours = 0;
  // Neighbouring pixels mostly share a colour, so the last one found is tried first.
  Rgba colour = frame[0];
  uint8_t index = PaletteIndex(colour);
  bool compare = gif.holding;  // with nothing on show yet the first frame is whole
  for (int y = 0, i = 0; y < gif.height; ++y) {
    for (int x = 0; x < gif.width; ++x, ++i) {
      if (!(frame[i] == colour)) index = PaletteIndex(colour = frame[i]);
      if (compare && index == (before[i] & 0x0F)) {
        picture[i] = index | unchangedPixel;
        continue;
      }
      picture[i] = index;
      colours |= uint16_t(1u << index);
      change.left = std::min(change.left, x);
      change.right = std::max(change.right, x + 1);
      change.top = std::min(change.top, y);
      change.bottom = y + 1;
    }
  }
  // The first frame is whole, with nothing transparent.
  if (!compare) change = {0, 0, gif.width, gif.height}, colours = 0xFFFF;
  gif.shownChange = change;
  gif.shownColours = colours;
  // The same picture as the one on show continues it, and whatever came between is dropped.
  gif.shown = change.right > change.left;
  return true;
}

bool GifHold(GifAnimation& gif, int ms) {
  if (!gif.gif) return false;
  if (ms <= 0) return true;
  if (gif.shown && !TakeShown(gif)) return false;
  if (gif.holding) gif.heldMs += ms;
  return true;
}

bool GifFinish(GifAnimation& gif, int lastHoldMs) {
  if (!GifHold(gif, lastHoldMs)) return false;
  // The picture the run ends on is kept even when no time was left for it.
  if (gif.shown && !TakeShown(gif)) return false;
  if (gif.holding && !WriteHeld(gif)) return false;
  int error = 0;
  bool closed = EGifCloseFile(gif.gif, &error) == GIF_OK;
  gif.gif = nullptr;
  if (!closed) {
    gif.gifError = gif.output.error ? 0 : error;
    OutputAbandon(gif.output);
    return false;
  }
  gif.gifError = 0;
  return OutputCommit(gif.output);
}

void GifAbandon(GifAnimation& gif) {
  if (gif.gif) {
    // giflib writes its trailer on closing; nothing more is to reach the output.
    if (!gif.output.error) gif.output.error = ECANCELED;
    EGifCloseFile(gif.gif, nullptr);
    gif.gif = nullptr;
  }
  OutputAbandon(gif.output);
}

const char* GifReason(const GifAnimation& gif) {
  const char* reason = gif.gifError ? GifErrorString(gif.gifError) : nullptr;
  return reason ? reason : OutputReason(gif.output);
}
