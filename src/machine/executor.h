// Carrying out the selected instruction one micro-step at a time, with its prompts.
#pragma once

#include "console/console.h"

// The animation's pauses in milliseconds: between the parts of a step and before the next step,
// before a step's explanation, and before the erasing of a step that the space bar goes on from.
inline constexpr int stepPause = 500, explanationPause = 400, erasePause = 200;

void ExecuteInstruction();
// The key prompt in columns 1 to 18 of rows 23 and 24: empty clears it, "ESC" the final one.
void ShowStepPrompt(Text text);
void WaitForEscape();
