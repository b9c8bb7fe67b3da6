// The framed j/n question that ends the program, and the box it is drawn in.
#pragma once

#include "console/console.h"

// Four lines centred in a framed box at columns 6 to 39, rows 9 to 12; leaves the window there.
void MessageBox(Text line1, Text line2, Text line3, Text line4);
void QuitDialog();
