// The panel: title bar, frame lines, boxes, bus wires, labels, bands and every register.
#include "display/panel.h"

#include "console/characters.h"
#include "console/places.h"
#include "display/colours.h"
#include "display/lamps.h"
#include "display/registers.h"
#include "display/screenhelpers.h"
#include "machine/microprograms.h"
#include "texts/texts.h"

// Draws the whole panel in layers, and repairs the part of it that the message box covers.
// DrawPanel works from the back forwards: title bar, panel background, boxes, frame lines, wires,
// labels, bands and finally register and memory values, each over what lies beneath.
// RedrawCoveredPanel repeats those layers for the box's area alone. BuildBoxLines fills these
// three lines and must run before they are used; likewise BuildLampGlyphs must have filled
// busPattern before DrawPanel.
FixedText<50> boxTop, boxMiddle, boxBottom;

namespace {

constexpr uint8_t labelFg = 15;

struct Label {
  int column, row;
  Text text;
};

void WriteCode(uint8_t code, int times = 1) {
  FixedText<80> run;
  run.Append(code, times);
  WriteText(run);
}

// The result is 33 characters: a blank, the left border, 30 fills and the right border. The blank
// sets the border one column in.
FixedText<50> FrameLine(uint8_t left, uint8_t fill, uint8_t right) {
  FixedText<50> line;
  line.Append(" ");
  line.Append(left);
  line.Append(fill, 30);
  line.Append(right);
  return line;
}

void AluBand() {
  MoveCursor(24, 10);
  WriteCode(cp::lightShade, 4);
  WriteText("ALU");
  WriteCode(cp::lightShade, 5);
}

void MemoryBand(int row) {
  MoveCursor(62, row);
  WriteCode(cp::darkShade, 12);
}

// Leaves its window in force, so callers go back with FullScreen before writing at screen
// positions. SetColours is used so that the remembered pair stays as it was.
void FillBox(int left, int top, int right, int bottom, uint8_t background) {
  SetWindow(left, top, right, bottom);
  SetColours(0, background);
  ClearWindow();
}

}  // namespace

void BuildBoxLines() {
  boxTop = FrameLine(cp::doubleTopLeft, cp::doubleHorizontal, cp::doubleTopRight);
  boxMiddle = FrameLine(cp::doubleVertical, ' ', cp::doubleVertical);
  boxBottom = FrameLine(cp::doubleBottomLeft, cp::doubleHorizontal, cp::doubleBottomRight);
}

void DrawPanel() {
  MoveCursor(1, titleRow);
  SetDefaultColours(colours.titleFg, colours.titleBg);
  WriteText("TOBUL                                   ");
  FixedText<40> right;  // columns 41 to 80, the word at the right end
  // A word of 8 characters gets 32 blanks before it, so that the text covers the right half of the
  // title row.
  right.Append(' ', 40 - int(Cut(texts->titleBarWord, 40).size()));
  right.Append(texts->titleBarWord);
  WriteRightAligned(titleRow, right);

  SetWindow(20, 6, 80, 21);
  SetDefaultColours(colours.panelFg, colours.panelBg);
  ClearWindow();
  FullScreen();

  FillBox(23, 7, 36, 16, colours.cpuBoxBg);
  FillBox(23, 18, 36, 20, colours.ioBoxBg);
  FillBox(61, 7, 74, 20, colours.memoryBoxBg);
  FullScreen();

  SetDefaultColours(colours.normalFg, colours.normalBg);
  MoveCursor(1, 5);
  WriteCode(cp::doubleHorizontal, 80);
  MoveCursor(1, 22);
  WriteCode(cp::doubleHorizontal, 80);
  MoveCursor(dividerColumn, 5);
  WriteCode(cp::doubleTeeDown);
  for (int row = 6; row <= 25; ++row) {
    MoveCursor(dividerColumn, row);
    WriteCode(cp::doubleVertical);
  }
  // The loop has just overwritten the lower frame line at this column, so the crossing must be
  // written after it.
  MoveCursor(dividerColumn, 22);
  WriteCode(cp::doubleCross);

  SetDefaultColours(labelFg, colours.panelBg);
  for (int i = 0; i < 14; ++i) {
    MoveCursor(43, 7 + i);
    WriteText(busPattern);
  }
  // Built on each call because the words come from texts, which is read when the panel is drawn.
  const Label labels[] = {
      {28, 6, texts->cpuLabel},
      {48, 6, texts->busLabel},
      {65, 6, texts->memoryLabel},
      {21, 8, "X"},
      {21, 9, "Y"},
      {21, 11, "A"},
      {21, 13, "P"},
      {21, 15, "I"},
      {26, 21, texts->ioPortLabel},
      {59, 11, "4:"},
      {59, 15, "8:"},
      {76, 8, texts->memoryDataLabel},
      {76, 19, texts->memoryAddressLabel},
  };
  for (const Label& label : labels) WriteAt(label.column, label.row, label.text);

  SetColours(colours.lampFg, colours.lampBg);
  AluBand();
  MemoryBand(10);
  MemoryBand(16);

  for (Register r : {Register::X, Register::Y, Register::A, Register::P, Register::I,
                     Register::ioPort, Register::LDR})
    ShowRegister(r);
  ShowMemoryCells();
  ShowRegister(Register::LAR);
}

void RedrawCoveredPanel() {
  SetWindow(dividerColumn + 1, messageBoxTop, messageBoxRight, messageBoxBottom);
  SetDefaultColours(colours.panelFg, colours.panelBg);
  ClearWindow();
  SetWindow(messageBoxLeft, messageBoxTop, dividerColumn, messageBoxBottom);
  SetDefaultColours(colours.normalFg, colours.normalBg);
  ClearWindow();
  // The CPU box, columns 23 to 36, lies inside the panel area cleared first, so it has to be
  // filled after it.
  SetWindow(23, messageBoxTop, 36, messageBoxBottom);
  SetDefaultColours(colours.normalBg, colours.cpuBoxBg);
  ClearWindow();

  FullScreen();
  SetDefaultColours(colours.panelFg, colours.panelBg);
  // Of DrawPanel's labels, just these two fall within the message box's columns and rows 9 to 12.
  // A label moved into that area must be added here too.
  WriteAt(21, 9, "Y");
  WriteAt(21, 11, "A");
  SetDefaultColours(colours.lampFg, colours.lampBg);
  AluBand();
  SetDefaultColours(colours.normalFg, colours.normalBg);
  ShowRegister(Register::Y);
  ShowRegister(Register::A);
  // The second window reached to the divider's column and blanked it on these rows.
  for (int row = messageBoxTop; row <= messageBoxBottom; ++row) {
    MoveCursor(dividerColumn, row);
    WriteCode(cp::doubleVertical);
  }

  ListingHead();
}
