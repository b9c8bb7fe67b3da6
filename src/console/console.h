// The text console the system draws and reads keys through: screen, keyboard, time, the end.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/codepage.h"

// A text in code page 865.
using Text = std::string_view;

// Columns and rows are 1-based. SetWindow takes screen coordinates; MoveCursor and
// CursorColumn count inside the current window.
void SetWindow(int left, int top, int right, int bottom);
void ClearWindow();
void ClearToLineEnd();
void MoveCursor(int column, int row);
int CursorColumn();
void SetForeground(uint8_t colour);
void SetBackground(uint8_t colour);
// Writes in order; 13 returns to the window's left column, 10 moves down (scrolling the
// window on its bottom row), 8 moves left without erasing, 7 rings the bell.
void WriteText(Text text);
void WriteLine(Text text);
uint8_t ReadKey();  // 0 for an extended key, whose scan code the next call returns
bool KeyWaiting();
void Pause(int ms);
void SetBreakCheck(bool on);
// The cursor shape as the video BIOS takes it (start line << 8 | end line, 0x2000 hidden).
void SetCursorShape(uint16_t shape);
uint16_t RandomBelow(uint16_t n);
void SeedRandomFromClock();
uint8_t UpperCase(uint8_t c);
[[noreturn]] void EndProgram(int exitCode);
