// PC scan codes of the extended keys and the key notation of scripts ("x<space><down><esc>").
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/device.h"

namespace scan {
inline constexpr uint8_t f1 = 59;  // F2 to F10 follow as 60 to 68
inline constexpr uint8_t home = 71, up = 72, pageUp = 73, left = 75, right = 77, end = 79;
inline constexpr uint8_t down = 80, pageDown = 81, insert = 82, del = 83;
}  // namespace scan

inline constexpr Key ExtendedKey(uint8_t scanCode) { return {0, scanCode}; }
inline constexpr Key enterKey{13, 28}, escKey{27, 1}, spaceKey{32, 57}, ctrlCKey{3, 46};

// Reads a key script: a plain character stands for itself (UTF-8; Danish letters become their
// code page 865 codes), a name in angle brackets for a key without a character: <enter>,
// <esc>, <space>, <up>, <down>, <left>, <right>, <home>, <end>, <pgup>, <pgdn>, <ins>, <del>,
// <f1> to <f10>, <ctrl-c>, and <lt> for "<". Writes at most capacity keys to out and returns
// how many the script holds, or -1 (with the offending position in errorAt) for a bad script.
int ParseKeys(std::string_view script, Key* out, int capacity, std::size_t* errorAt = nullptr);
