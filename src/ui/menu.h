// The menu table with the shared key state, the menu bar and the command loop.
#pragma once

#include <cstdint>

#include "console/console.h"

struct MenuItem {
  Text label;      // at most 20 characters; the first is the hot key
  uint8_t column;  // of the label on row 3
};

struct Menu {
  Text title;
  uint8_t currentItem;  // 1-based
  uint8_t itemCount;
  MenuItem items[11];  // 1 to 10; index 0 unused
};

extern Menu menus[5];  // 1 to 4; only menu 1 is filled
extern int16_t currentMenu;

void InitMenus();
void DrawMenuBar();
[[noreturn]] void CommandLoop();
