// The one menu, the main menu, its bar on row 3 and the loop that runs its items.
#include "ui/menu.h"

#include "console/characters.h"
#include "console/keys.h"
#include "console/places.h"
#include "display/colours.h"
#include "display/text.h"
#include "machine/executor.h"
#include "texts/texts.h"
#include "ui/lastkey.h"
#include "ui/quit.h"
#include "ui/select.h"
#include "ui/status.h"

// The program's idle state: InitMenus fills menu 1 from the chosen texts, then CommandLoop
// alternates between KeyPhase, which moves currentItem until a key chooses an item, and Dispatch,
// which runs that item. ActiveMenu picks the table through currentMenu, so InitMenus has to run
// before the bar is drawn or the loop starts. An action can move the highlight through the shared
// table, as SelectInstruction does.
Menu menus[5];
int16_t currentMenu;

namespace {

constexpr int labelLimit = 20;

Menu& ActiveMenu() { return menus[currentMenu]; }

void Dispatch(int item) {
  switch (item) {
    case 1:
      SelectInstruction();
      break;
    case 2:
      ExecuteInstruction();
      break;
    case 3:
      QuitDialog();
      break;
  }
}

// Reads keys until one chooses an item to run.
void KeyPhase() {
  Menu& menu = ActiveMenu();
  do {
    bool extended;
    lastKey = ReadWholeKey(keepScanCode, &extended);
    if (extended) {
      if (lastKey == scan::left) {
        // Left and right wrap round the 1-based list: left on item 1 of 3 gives 3, right on 3
        // gives 1.
        menu.currentItem = menu.currentItem == 1 ? menu.itemCount : uint8_t(menu.currentItem - 1);
        DrawMenuBar();
      } else if (lastKey == scan::right) {
        menu.currentItem = menu.currentItem == menu.itemCount ? 1 : uint8_t(menu.currentItem + 1);
        DrawMenuBar();
      }
      // F1 has a handler of its own that does nothing, as every other extended key.
    } else if (lastKey == cp::escape) {
      // Escape only picks item 3, the quit dialog, and poses as Enter to leave the loop; the
      // dialog still asks before the program ends.
      menu.currentItem = 3;
      lastKey = cp::enter;
    } else if (lastKey >= 'A' && lastKey <= 'z') {
      for (int i = 1; i <= menu.itemCount; ++i)
        if (UpperCase(lastKey) == uint8_t(menu.items[i].label[0])) {
          menu.currentItem = uint8_t(i);
          DrawMenuBar();
          // Besides ending the key loop, this overwrites the letter that the remaining labels are
          // compared with, so the first matching label wins.
          lastKey = cp::enter;
        }
    }
  } while (lastKey != cp::enter);
}

}  // namespace

void InitMenus() {
  currentMenu = 1;
  Menu& menu = menus[1];
  menu.title = Cut(texts->menuTitle, labelLimit);
  menu.currentItem = 1;
  menu.itemCount = 3;
  menu.items[1] = {Cut(texts->menuLabels[0], labelLimit), 1};
  menu.items[2] = {Cut(texts->menuLabels[1], labelLimit), 35};
  menu.items[3] = {Cut(texts->menuLabels[2], labelLimit), 75};
}

void DrawMenuBar() {
  const Menu& menu = ActiveMenu();
  // ClearMenuBar blanks the title as well, so the title has to be set after it.
  ClearMenuBar();
  SetTitle(menu.title);
  for (int i = 1; i <= menu.itemCount; ++i) {
    MoveCursor(menu.items[i].column, menuBarRow);
    if (i == menu.currentItem) InverseColours();
    WriteText(menu.items[i].label);
    if (i == menu.currentItem) RestoreColours();
  }
}

void CommandLoop() {
  SetTitle(ActiveMenu().title);
  SetDefaultColours(colours.normalFg, colours.normalBg);
  DrawMenuBar();
  for (;;) {
    KeyPhase();
    Dispatch(ActiveMenu().currentItem);
    // The actions clear row 3 and may have moved the highlight, so the bar is drawn afresh before
    // the next key.
    DrawMenuBar();
  }
}
