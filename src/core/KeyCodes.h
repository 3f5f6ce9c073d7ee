// Scan codes of the keys the game reads directly (the keyboard's 256-entry numbering).
#pragma once

namespace Key {
constexpr int Escape = 1;
constexpr int Backspace = 14;
constexpr int Q = 16, W = 17, E = 18, O = 24, P = 25;
constexpr int Enter = 28;
constexpr int LeftControl = 29;
constexpr int A = 30, S = 31, D = 32;
constexpr int LeftShift = 42;
constexpr int V = 47, B = 48, N = 49, M = 50;
constexpr int RightShift = 54;
constexpr int LeftAlt = 56;
constexpr int Space = 57;
constexpr int F1 = 59, F2 = 60, F3 = 61, F6 = 64;
constexpr int F11 = 87, F12 = 88;
constexpr int Up = 200, PageUp = 201, Left = 203, Right = 205, Down = 208, PageDown = 209;
}  // namespace Key
