// Writing a rendered frame as a PNG file through libpng's simplified interface.
#include "platform/window/png.h"

#include <png.h>

#include <cstring>

bool PngBegin(PngFile& png, const char* path) {
  png.message[0] = '\0';
  return OutputOpen(png.output, path);
}

bool PngFinish(PngFile& png, const Rgba* pixels, int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_stdio(&image, png.output.file, 0, pixels, width * 4, nullptr))
    return OutputCommit(png.output);
  // For a failed write libpng says only "Write Error"; the output knows why.
  static_assert(sizeof png.message == sizeof image.message);
  if (!png.output.error) std::memcpy(png.message, image.message, sizeof png.message);
  png.message[sizeof png.message - 1] = '\0';
  OutputAbandon(png.output);
  png_image_free(&image);
  return false;
}

void PngAbandon(PngFile& png) { OutputAbandon(png.output); }

const char* PngReason(const PngFile& png) {
  return png.message[0] ? png.message : OutputReason(png.output);
}
