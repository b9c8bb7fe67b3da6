// Writing a rendered frame as a PNG file.
#pragma once

#include "platform/palette.h"

// Writes width x height RGBA pixels (rows of width pixels); false with a reason on failure.
bool WritePng(const char* path, const Rgba* pixels, int width, int height, const char** error);
