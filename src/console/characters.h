// The code page 865 codes the system and its devices name: control codes, lines, arrows, blocks.
#pragma once

#include <cstdint>

namespace cp {

// Control codes, as characters written and as the keys that type them.
inline constexpr uint8_t ctrlC = 3;
inline constexpr uint8_t alert = 7;  // the bell
inline constexpr uint8_t backspace = 8;
inline constexpr uint8_t horizontalTab = 9;
inline constexpr uint8_t lineFeed = 10;
inline constexpr uint8_t enter = 13;  // carriage return
inline constexpr uint8_t escape = 27;
inline constexpr uint8_t space = 32;
inline constexpr uint8_t del = 127;

// Arrows and pointers.
inline constexpr uint8_t rightPointer = 16;  // ►
inline constexpr uint8_t leftPointer = 17;   // ◄
inline constexpr uint8_t upArrow = 24;       // ↑
inline constexpr uint8_t downArrow = 25;     // ↓

// Shades and blocks.
inline constexpr uint8_t lightShade = 176;  // ░
inline constexpr uint8_t darkShade = 178;   // ▓
inline constexpr uint8_t fullBlock = 219;   // █
inline constexpr uint8_t lowerHalf = 220;   // ▄
inline constexpr uint8_t upperHalf = 223;   // ▀

// Single lines.
inline constexpr uint8_t singleVertical = 179;    // │
inline constexpr uint8_t singleTopRight = 191;    // ┐
inline constexpr uint8_t singleHorizontal = 196;  // ─
inline constexpr uint8_t singleTopLeft = 218;     // ┌

// Double lines.
inline constexpr uint8_t doubleVertical = 186;     // ║
inline constexpr uint8_t doubleTopRight = 187;     // ╗
inline constexpr uint8_t doubleBottomRight = 188;  // ╝
inline constexpr uint8_t doubleBottomLeft = 200;   // ╚
inline constexpr uint8_t doubleTopLeft = 201;      // ╔
inline constexpr uint8_t doubleTeeUp = 202;        // ╩
inline constexpr uint8_t doubleTeeDown = 203;      // ╦
inline constexpr uint8_t doubleHorizontal = 205;   // ═
inline constexpr uint8_t doubleCross = 206;        // ╬

}  // namespace cp
