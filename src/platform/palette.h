// The standard 16-colour text palette, the one copy every device shows colours from.
#pragma once

#include <cstdint>

struct Rgba {
  uint8_t r, g, b, a;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Black, blue, green, cyan, red, magenta, brown, light grey, then the bright eight.
extern const Rgba palette[16];
