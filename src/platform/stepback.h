// The step back of --back: Backspace at one of the executor's prompts goes back one step.
#pragma once

#include "console/device.h"
#include "console/screen.h"

// Whether the screen is one the executor waits at for a key: its bus caption on row 23 from
// column 21 and, in columns 1 to 18 of rows 23 and 24, its start prompt, a next step's prompt or
// its final one, in the language the program shows. Read from the screen alone, so that the
// system need not tell a device where it is.
bool AtExecutorPrompt(const Screen& screen);

// What a device's ReadKey calls with each key before it gives it to the program, with the screen
// its last Present was given (nullptr before the first). With stepBack on, a Backspace at an
// executor's prompt restarts the run at the latest earlier prompt whose screen was another
// (BackTarget): it throws ProgramRestart, and the key is never read. Else it returns and the key
// goes to the program as ever: Backspace elsewhere, and where there is no step to go back to.
// The executor throws the keys typed during a step away before it writes the prompt, so a key
// read on a prompt's screen is always one it waited for there.
void StepBackOnBackspace(bool stepBack, Key key, const Screen* shown);
