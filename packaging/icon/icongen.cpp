// tobul_icongen: the window's icon, the title screen's computer drawn from its glyphs as PNGs;
// also as a maskable icon for the site, whose launcher cuts it to a shape of its own.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/screen.h"
#include "platform/palette.h"
#include "startup/titleglyphs.h"

namespace {

// The picture as the title screen shows it, in the large cells of the default screen type,
// colour 7 on background 1.
constexpr uint8_t screenType = 2;
struct Colour {
  double r, g, b;
};
constexpr Colour Shade(Rgba c) { return {double(c.r), double(c.g), double(c.b)}; }
const Colour foreground = Shade(palette[7]), background = Shade(palette[1]);

struct Picture {
  int width, height;
  std::vector<bool> lit;
  bool At(int x, int y) const { return lit[std::size_t(y) * width + x]; }
};

// Every cell drawn as the renderer draws it: the glyph's top-left cell-sized corner.
Picture TitlePicture() {
  int cellWidth = CellWidth(screenType), cellHeight = CellHeight(screenType);
  Picture picture{pictureColumns * cellWidth, pictureRows * cellHeight, {}};
  picture.lit.resize(std::size_t(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      int code = firstPictureCode + (y / cellHeight) * pictureColumns + x / cellWidth;
      const Glyph& glyph = titleGlyphs[1][code - firstTitleCode];
      picture.lit[std::size_t(y) * picture.width + x] =
          (glyph.rows[y % cellHeight] >> (15 - x % cellWidth)) & 1;
    }
  return picture;
}

double Clamp(double v, double low, double high) { return v < low ? low : v > high ? high : v; }

// A rounded square in the background colour with the picture upright in its middle, each
// pixel the average of 16 x 16 samples, so that every size keeps the picture's proportions.
// A maskable icon fills the whole square, with the picture inside the middle circle of 80 %
// of the side that every launcher's shape keeps.
std::vector<uint8_t> DrawIcon(const Picture& picture, int size, bool maskable) {
  constexpr int samples = 16;
  double margin = maskable ? 0 : size / 16.0, radius = maskable ? 0 : size * 0.18;
  double scale = size * (maskable ? 0.70 : 0.78) / picture.height;
  double left = (size - picture.width * scale) / 2, top = (size - picture.height * scale) / 2;
  auto inSquare = [&](double x, double y) {
    if (x < margin || x > size - margin || y < margin || y > size - margin) return false;
    double cx = Clamp(x, margin + radius, size - margin - radius);
    double cy = Clamp(y, margin + radius, size - margin - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
  auto lit = [&](double x, double y) {
    int px = int((x - left) / scale), py = int((y - top) / scale);
    return x >= left && y >= top && px < picture.width && py < picture.height && picture.At(px, py);
  };
  std::vector<uint8_t> rgba(std::size_t(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Colour sum{0, 0, 0};
      int covered = 0;
      for (int j = 0; j < samples; ++j)
        for (int i = 0; i < samples; ++i) {
          double sx = x + (i + 0.5) / samples, sy = y + (j + 0.5) / samples;
          if (!inSquare(sx, sy)) continue;
          const Colour& c = lit(sx, sy) ? foreground : background;
          sum.r += c.r, sum.g += c.g, sum.b += c.b, ++covered;
        }
      uint8_t* pixel = &rgba[(std::size_t(y) * size + x) * 4];
      if (covered == 0) continue;  // transparent
      pixel[0] = uint8_t(sum.r / covered + 0.5), pixel[1] = uint8_t(sum.g / covered + 0.5);
      pixel[2] = uint8_t(sum.b / covered + 0.5);
      pixel[3] = uint8_t(255.0 * covered / (samples * samples) + 0.5);
    }
  return rgba;
}

// An icon has a few dozen colours at most, so it is written with a palette where its colours
// fit one: less than half the bytes of RGBA, which the site and the installed icons carry.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(size);
  image.height = png_uint_32(size);
  std::vector<uint32_t> colours;
  std::vector<uint8_t> indices(rgba.size() / 4);
  for (size_t i = 0; i < indices.size() && colours.size() <= 256; ++i) {
    uint32_t colour;
    std::memcpy(&colour, &rgba[4 * i], 4);
    auto at = std::find(colours.begin(), colours.end(), colour);
    if (at == colours.end()) at = colours.insert(at, colour);
    indices[i] = uint8_t(at - colours.begin());
  }
  bool written;
  if (colours.size() <= 256) {
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = png_uint_32(colours.size());
    written =
        png_image_write_to_file(&image, path.c_str(), 0, indices.data(), size, colours.data());
  } else {
    image.format = PNG_FORMAT_RGBA;
    written = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), size * 4, nullptr);
  }
  if (written) return true;
  std::fprintf(stderr, "tobul_icongen: %s: %s\n", path.c_str(), image.message);
  png_image_free(&image);
  return false;
}

}  // namespace

// tobul_icongen [--maskable] DIR SIZE...: writes DIR/tobul-window-SIZE.png for every size, or
// with --maskable DIR/tobul-maskable-SIZE.png.
int main(int argc, char** argv) {
  bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
  if (maskable) --argc, ++argv;
  if (argc < 3) {
    std::fputs("usage: tobul_icongen [--maskable] DIR SIZE...\n", stderr);
    return 2;
  }
  Picture picture = TitlePicture();
  for (int i = 2; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "tobul_icongen: size %s is not 16 to 1024\n", argv[i]);
      return 2;
    }
    std::string path = std::string(argv[1]) + (maskable ? "/tobul-maskable-" : "/tobul-window-") +
                       argv[i] + ".png";
    if (!WritePng(path, DrawIcon(picture, size, maskable), size)) return 1;
  }
  return 0;
}
