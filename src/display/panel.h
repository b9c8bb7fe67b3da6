// The fixed picture of the machine, its repair after the message box, and the box's frame lines.
#pragma once

#include "display/text.h"

extern FixedText<50> boxTop, boxMiddle, boxBottom;

void BuildBoxLines();
void DrawPanel();
// Repaints columns 1 to 39 of rows 9 to 12, which the message box covered.
void RedrawCoveredPanel();
