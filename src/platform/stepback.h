// The step back of --back: Backspace at one of the executor's prompts, or at a step's error,
// goes back one step.
#pragma once

#include "console/device.h"
#include "console/screen.h"

// Whether the screen is one the executor waits at for a key: its bus caption on row 23 from
// column 21 and, in columns 1 to 18 of rows 23 and 24, its start prompt, a next step's prompt or
// its final one, in the language the program shows. Read from the screen alone, so that the
// system need not tell a device where it is.
bool AtExecutorPrompt(const Screen& screen);

// Whether the screen is a step's programming error, the division by 0: its message on row 4,
// which waits for any key in the middle of the step, with the bus caption on row 23.
bool AtStepError(const Screen& screen);

// The step back as the journal device's key check (KeyCheck, journaldevice.h), set with --back,
// for the keys of --keys and the keys typed alike: a Backspace at an executor's prompt or at a
// step's error restarts the run at the latest earlier prompt whose screen was another
// (BackTarget, as the page's Tilbage goes), and the key is never read. From the error that is
// the prompt the step began at, so that the key never answers the error's press-a-key, which
// would lead to the final prompt and back to the error again. Else noRestart, and the key goes
// to the program as ever: Backspace elsewhere, and where there is no step to go back to. The
// executor throws the keys typed during a step away before it writes the prompt, so a key read
// on a prompt's screen is always one it waited for there.
int StepBack(Key key, const Screen& shown);
