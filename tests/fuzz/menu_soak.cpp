// The soak user: reads the screen before each key and types the answer a student would.
#include "menu_soak.h"

#include <random>

#include "console/codepage.h"
#include "console/keys.h"
#include "machine/machine.h"
#include "texts/texts.h"

SoakFigures Soak(CheckedDevice& device, long runs, uint32_t seed, int escapeOneIn,
                 const std::function<void(long run)>& onRun) {
  SoakFigures figures;
  std::minstd_rand random(seed);
  auto chance = [&](int oneIn) { return int(random() % uint32_t(oneIn)) == 0; };
  int16_t wanted = 0;  // the entry of the run to come
  bool goingUp = false;

  device.recordPauses = false;
  device.beforeKey = [&] {
    if (device.keysRead == 0) return device.Press({'x', 0});  // the title
    if (ProgrammingErrorShown()) return device.Press({'x', 0});
    if (ExecutorRunning()) {
      if (RowShows(24, 1, texts->startPrompt)) {
        if (figures.runs == runs) return;  // the keys run out and the program stops here
        ++figures.runs;
        if (onRun) onRun(figures.runs);
        wanted = int16_t((machine.currentOpcode + 1) % (highestEntry + 1));
        goingUp = chance(2);
        if (!chance(escapeOneIn)) return device.Press(spaceKey);
        ++figures.escapes;
        return device.Press(escKey);
      }
      if (RowShows(24, 1, texts->nextPrompt)) {
        ++figures.steps;
        if (!chance(escapeOneIn)) return device.Press(spaceKey);
        ++figures.escapes;
        return device.Press(escKey);
      }
      if (RowShows(24, 1, texts->escapePrompt)) {
        ++figures.steps;
        return device.Press(escKey);
      }
      FailCheck("the soak user found an executor prompt it does not know");
    }
    if (SelectionShown()) {
      if (machine.currentOpcode == wanted) return device.Press(escKey);
      return device.Press(ExtendedKey(goingUp ? scan::up : scan::down));
    }
    if (MenuBarShown()) {
      // The hot key of Execute or of Select: the item's first letter, in lower case.
      const Text item = texts->menuLabels[machine.currentOpcode == wanted ? 1 : 0];
      return device.Press({uint8_t(item[0] | 0x20), 0});
    }
    FailCheck("the soak user found a screen it does not know");
  };
  RunResult result = RunProgram(device);
  device.CheckEnd(result);
  if (result.ended) FailCheck("the program ended during the soak run");
  figures.keys = device.keysRead;
  figures.virtualMs = device.clockMs;
  device.beforeKey = nullptr;
  return figures;
}
