// Reading GIF files back with giflib for the tests, and composing their frames.
#include "gifread.h"

#include <gif_lib.h>

#include <cstring>

namespace {

// Decodes a GIF with giflib into plain frames, each with the whole picture a viewer would have on
// screen by then. ReadGif keeps one canvas through the loop, draws each frame's opaque pixels on
// it and stores a copy. Endless looping is recognised by a NETSCAPE2.0 block followed directly by
// a data block with loop count 0. UnchangedPixels works on two such pictures and lets a test check
// the transparent count.
bool IsLoopForever(const ExtensionBlock* blocks, int count) {
  for (int i = 0; i + 1 < count; ++i) {
    const ExtensionBlock& app = blocks[i];
    const ExtensionBlock& data = blocks[i + 1];
    if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
        std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.Function == CONTINUE_EXT_FUNC_CODE &&
        data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0)
      return true;
  }
  return false;
}

}  // namespace

// Needs a fresh DecodedGif, since colours and frames are appended and the flags only ever turn
// true. On failure it is left untouched.
bool ReadGif(const std::string& path, DecodedGif& animation) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return false;
  if (DGifSlurp(gif) != GIF_OK || !gif->SColorMap) {
    DGifCloseFile(gif, &error);
    return false;
  }
  animation.width = gif->SWidth;
  animation.height = gif->SHeight;
  for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType& c = gif->SColorMap->Colors[i];
    animation.colours.push_back({c.Red, c.Green, c.Blue, 0xFF});
  }
  // Pixels no frame has covered show the background colour.
  std::vector<Rgba> canvas(std::size_t(gif->SWidth) * gif->SHeight,
                           animation.colours[gif->SBackGroundColor]);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    animation.loopsForever |= IsLoopForever(image.ExtensionBlocks, image.ExtensionBlockCount);
    animation.localColourTables |= image.ImageDesc.ColorMap != nullptr;
    GraphicsControlBlock control{};
    // Without a control block giflib reports no transparent colour, -1, which no pixel index
    // equals.
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& d = image.ImageDesc;
    int transparentPixels = 0;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        int index = image.RasterBits[y * d.Width + x];
        if (index == control.TransparentColor) {
          ++transparentPixels;
          // Skipping the pixel leaves what earlier frames drew there.
          continue;
        }
        // Frame positions are offset into the canvas: the first pixel of a frame at (10, 3), 24
        // wide, lands at 3 * 24 + 10 = 82.
        canvas[(d.Top + y) * gif->SWidth + d.Left + x] = animation.colours[index];
      }
    // The canvas is copied and drawn on further; disposal is recorded but not applied.
    animation.frames.push_back({{d.Left, d.Top, d.Left + d.Width, d.Top + d.Height},
                                control.DelayTime,
                                control.DisposalMode,
                                control.TransparentColor,
                                transparentPixels,
                                canvas});
  }
  DGifCloseFile(gif, &error);
  return true;
}

int UnchangedPixels(const std::vector<Rgba>& before, const std::vector<Rgba>& after, int width,
                    const GifRect& rect) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      count += before[std::size_t(y) * width + x] == after[std::size_t(y) * width + x];
  return count;
}
