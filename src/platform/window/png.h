// Writing a rendered frame as a PNG file.
#pragma once

#include "platform/palette.h"

// Writes width x height RGBA pixels (rows of width pixels) as a safe output file (outputfile.h);
// false with the reason on failure, with whatever was at path before left as it was.
bool WritePng(const char* path, const Rgba* pixels, int width, int height, const char** error);
