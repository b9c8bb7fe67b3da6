// Carrying out the selected instruction one micro-step at a time, with its prompts.
#pragma once

#include "console/console.h"

void ExecuteInstruction();
// The key prompt in columns 1 to 18 of rows 23 and 24: empty clears it, "ESC" the final one.
void ShowStepPrompt(Text text);
void WaitForEscape();
