// tobul_samepicture A.png B.png: whether two PNG files hold the same picture, pixel for pixel.
#include <png.h>

#include <cstdio>
#include <vector>

namespace {

// Decodes both files to 8-bit RGBA and compares the bytes, so files that differ only in
// compression or in how they store the same colours count as equal. The exit code is 0 for the
// same picture, 1 for a difference in size or pixels, and 2 for wrong usage or an unreadable file.
bool Read(const char* path, png_image& image, std::vector<png_byte>& pixels) {
  image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) {
    std::fprintf(stderr, "tobul_samepicture: %s: %s\n", path, image.message);
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer from the format.
  image.format = PNG_FORMAT_RGBA;
  pixels.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return true;
  std::fprintf(stderr, "tobul_samepicture: %s: %s\n", path, image.message);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: tobul_samepicture A.png B.png\n", stderr);
    return 2;
  }
  png_image a, b;
  std::vector<png_byte> pixelsA, pixelsB;
  if (!Read(argv[1], a, pixelsA) || !Read(argv[2], b, pixelsB)) return 2;
  if (a.width != b.width || a.height != b.height) {
    std::fprintf(stderr, "%s is %u x %u, %s is %u x %u\n", argv[1], a.width, a.height, argv[2],
                 b.width, b.height);
    return 1;
  }
  for (std::size_t i = 0; i < pixelsA.size(); ++i)
    if (pixelsA[i] != pixelsB[i]) {
      // Four bytes a pixel: at width 100, byte 1234 is in pixel 308, so x 8, y 3.
      std::size_t pixel = i / 4;
      std::fprintf(stderr, "%s and %s differ first at x %zu, y %zu\n", argv[1], argv[2],
                   pixel % a.width, pixel / a.width);
      return 1;
    }
  return 0;
}
