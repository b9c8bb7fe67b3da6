// The places of the 80 x 25 screen that the system writes and more than one part reads.
#pragma once

#include "console/screen.h"

// Named once, beside the screen model, because devices read the system's state off the screen
// (the step back, the page's screen text) and may include the core but not the system. Each
// name is the 1-based column or row of the screen that the system writes it at.

// The title bar, whose middle, columns 21 to 60, holds the title of the menu or dialog.
inline constexpr int titleRow = 1;
inline constexpr int titleLeft = 21, titleRight = 60;

// The status rows between the title bar and the upper frame line: the menu bar on row 3, the
// message line on row 4. A run blanks the menu bar and leaves them free for its own lines.
inline constexpr int firstStatusRow = 2, lastStatusRow = 4;
inline constexpr int menuBarRow = 3;
inline constexpr int messageRow = 4;

// The divider, the double vertical line between the left column and the panel, runs down to
// row 25 and so also parts the lower rows.
inline constexpr int dividerColumn = 19;

// The lower rows, below the lower frame line: the key prompt left of the divider and the
// executor's step right of it, or the instruction selection's lines across both.
inline constexpr int firstLowerRow = 23, lastLowerRow = 25;

// The key prompt's field: columns 1 to 18 of rows 23 and 24, blank beyond its two lines' texts.
inline constexpr int promptLeft = 1, promptRight = 18;
inline constexpr int promptRow = 23, promptSecondRow = 24;

// The executor's three captions, one to a lower row, from captionColumn on: the bus transfer,
// the other control pulse and the explanation.
inline constexpr int captionColumn = 21;
inline constexpr int transferRow = 23, pulseRow = 24, explanationRow = 25;

// The message box over the panel: columns 6 to 39 of rows 9 to 12, its frame one column inside
// on either side.
inline constexpr int messageBoxLeft = 6, messageBoxTop = 9, messageBoxRight = 39,
                     messageBoxBottom = 12;

// The title screen's prompt to press any key, at the right end of row 24.
inline constexpr int titlePromptRow = 24;

// What the readers rely on: the prompt and the captions on either side of the divider, within
// the lower rows, and the box inside the screen.
static_assert(promptRight < dividerColumn && dividerColumn < captionColumn);
static_assert(firstLowerRow <= promptRow && promptSecondRow <= lastLowerRow &&
              transferRow == firstLowerRow && explanationRow == lastLowerRow &&
              lastLowerRow == screenRows);
static_assert(1 <= messageBoxLeft && messageBoxRight <= screenColumns &&
              lastStatusRow < messageBoxTop && messageBoxBottom < firstLowerRow);
