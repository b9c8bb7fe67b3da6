// Choosing the instruction for cell 4 with the arrow keys.
#pragma once

void SelectInstruction();
