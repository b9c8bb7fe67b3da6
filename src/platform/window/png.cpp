// Writing a rendered frame as a PNG file through libpng's simplified interface.
#include "platform/window/png.h"

#include <png.h>

#include "platform/outputfile.h"

bool WritePng(const char* path, const Rgba* pixels, int width, int height, const char** error) {
  OutputFile out;
  if (!OutputOpen(out, path)) {
    *error = OutputReason(out);
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_stdio(&image, out.file, 0, pixels, width * 4, nullptr)) {
    if (OutputCommit(out)) return true;
    *error = OutputReason(out);
    return false;
  }
  // For a failed write libpng says only "Write Error"; the output knows why.
  static char message[sizeof image.message];
  for (std::size_t i = 0; i < sizeof message; ++i) message[i] = image.message[i];
  *error = out.error ? OutputReason(out) : message;
  OutputAbandon(out);
  png_image_free(&image);
  return false;
}
