// The key state every dialog shares, and the reader of a whole key.
#include "ui/lastkey.h"

#include "console/console.h"

uint8_t lastKey;

uint8_t ReadWholeKey(int extendedAs, bool* extended) {
  uint8_t code = ReadKey();
  if (extended) *extended = code == 0;
  if (code != 0) return code;
  uint8_t scanCode = ReadKey();
  return extendedAs == keepScanCode ? scanCode : uint8_t(extendedAs);
}
