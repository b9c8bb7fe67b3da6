// The title area of row 1, the menu row 3 and the message line 4, and the one error report.
#pragma once

#include "console/console.h"

void SetTitle(Text text);
void ClearMenuBar();
void ShowMessage(Text text);
void ClearMessageLine();
void WaitForKey();
void ProgrammingError(Text text);
