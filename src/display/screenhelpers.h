// Positioned and aligned writing, the bell and the cursor: the small helpers every display uses.
#pragma once

#include "console/console.h"

void FullScreen();
// Texts are cut to 80 characters; positions are those of MoveCursor.
void WriteAt(int column, int row, Text text);
void WriteRightAligned(int row, Text text);
void WriteCentred(int row, Text text);
void Beep();
void HideCursor();
void ShowCursor();
