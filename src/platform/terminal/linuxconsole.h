// The Linux console: its terminal types, and the characters its fonts have for those they lack.
#pragma once

// Whether the terminal type is the Linux console: linux and its variants (linux-16color,
// linux-m, linux2.6, ...), and screen.linux, the type a screen session on it gives.
bool IsLinuxConsole(const char* terminalType);

// The character the Linux console shows for one the screen gives: itself, or where Debian's
// default console font (Uni2-VGA16) lacks it, one that font has. Lamps (braille) become a bar
// when lit and a ring when dark, two to a cell as ‖ b d ∞; block elements become the shade
// nearest the part of the cell they cover; the bus wires become lines that join from row to row.
char32_t LinuxConsoleCharacter(char32_t shown);
