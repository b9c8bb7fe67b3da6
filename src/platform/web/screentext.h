// The screen as text for screen readers: code page 865 as Unicode, lamps as binary digits, the
// pictures left out; what a screen reader is told when the program waits for a key, as
// sentences; and whether the screen asks for any key at all.
#pragma once

#include "console/screen.h"

// The most bytes one row takes: a cell gives at most two characters of three bytes each, and
// the menu bar's highlight two marks.
inline constexpr int rowTextCapacity = screenColumns * 6 + 2;
inline constexpr int ScreenTextCapacity(int rowCount) {
  return rowCount * (rowTextCapacity + 1) + 1;
}

// Around the highlighted item of the menu bar in ScreenText: control characters that no cell
// reads as, for the page to put its words in their place.
inline constexpr char highlightStart = '\x02', highlightEnd = '\x03';

// Writes rows first to last (1-based) into out, which holds ScreenTextCapacity(rows): each row
// without its trailing blanks and ending in a line feed, the whole closed by a zero byte.
// Characters are shown as the screen shows them (ShownCharacter) in UTF-8, except what draws
// rather than says: a lamp's braille stand-in reads as its lamps, "1" for a lit one and "0" for
// a dark one, so that a lamp group's three cells read as its four binary digits; box-drawing,
// block and other braille characters, and the pictures made of redefined glyphs (the bus
// wires, the title's logo and computer) read as blanks. The menu bar's highlighted item (row 3)
// stands between highlightStart and highlightEnd.
// Returns the length without the zero byte.
int ScreenText(const Screen& screen, int first, int last, char* out);

// Whether the screen waits for any key: the title screen's prompt, or the message line's
// "Tryk på en tast" after a programming error.
bool AsksForAnyKey(const Screen& screen);

// The places of the screen whose texts are read out, in reading order: the status rows above
// the message line (rows 2 and 3, a predicting run's question and its choices; not the menu
// bar, which the page words), the message line (row 4), the question box over the panel, rows
// 23 to 25 (right of the divider, a step's caption and its text; without the divider, the whole
// row) and the prompt in the left column below the panel.
enum SpokenPlace : int {
  statusRows,
  messageLine,
  questionBox,
  firstBottomRow,  // rows 23, 24, 25
  promptColumn = firstBottomRow + 3,
  spokenPlaceCount
};
inline constexpr int spokenPlaceCapacity = 3 * rowTextCapacity + 8;

// Each place's text as sentences in UTF-8, each ending in a full stop (unless it ends in a
// question or exclamation mark already), joined by blanks; empty where the place shows nothing.
// Box-drawing characters are left out, runs of blanks read as one, a caption in capitals
// ("OPERATION  BUS:") reads in sentence case ("Operation bus:"), and a caption without a text
// after it is left out.
struct SpokenScreen {
  char places[spokenPlaceCount][spokenPlaceCapacity];
  // The menu bar while it shows: the title bar's title in sentence case ("Hovedmenu") and the
  // highlighted item as written ("Skift Ordre"); both empty where no menu bar shows.
  char menuTitle[rowTextCapacity], menuItem[rowTextCapacity];
};

void ReadSpokenScreen(const Screen& screen, SpokenScreen& out);

inline constexpr int announcementCapacity = spokenPlaceCount * spokenPlaceCapacity;

// The sentences of now that the listener has not heard at the same place, in reading order
// and joined by blanks, into out (announcementCapacity bytes, closed by a zero byte); so an
// unchanged step text or prompt is not said again. Returns the length, or -1 when every place
// and the menu bar read as heard (a place gone blank is a change, one that says nothing). The
// menu bar, which the page words, is not in out: MenuChanged says whether to tell it.
int Announcement(const SpokenScreen& now, const SpokenScreen& heard, char* out);

// Whether the menu bar's title or highlighted item differs from the one heard.
bool MenuChanged(const SpokenScreen& now, const SpokenScreen& heard);
