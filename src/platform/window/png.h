// Writing a rendered frame as a PNG file, opened before the picture exists.
#pragma once

#include "platform/outputfile.h"
#include "platform/palette.h"

// One PNG being written: opened (as its temporary file, outputfile.h) before the run, so that a
// bad name fails at once, and written with the picture the run ends on.
struct PngFile {
  OutputFile output;
  char message[64] = "";  // libpng's reason when it failed other than in a write
};

// Opens path; false, with nothing created, when it cannot.
bool PngBegin(PngFile& png, const char* path);
// Writes width x height RGBA pixels (rows of width pixels) and puts the file in place; false,
// with whatever was at the path before left as it was, when anything failed.
bool PngFinish(PngFile& png, const Rgba* pixels, int width, int height);
// Closes the file without writing it; nothing is left at the path.
void PngAbandon(PngFile& png);
// Why the last call failed.
const char* PngReason(const PngFile& png);
