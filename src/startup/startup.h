// The program entry: the start-up sequence, the title screen and the command loop.
#pragma once

// Runs the start-up sequence and then the command loop; the program ends inside the quit
// dialog (or by Ctrl-Break at the title screen), never by returning.
[[noreturn]] void ProgramEntry();
void ShowTitleScreen();
