#pragma once

#include <cstdint>

namespace carom {

// A keyboard key by what it means, whatever the keyboard layout. `Back` is the system back key
// (Android's), which desktop keyboards lack. Keys not listed here arrive as nothing.
enum class Key : std::uint8_t {
  Unknown,
  Escape,
  Back,
  Return,
  Space,
  Tab,
  Backspace,
  Delete,
  Left,
  Right,
  Up,
  Down,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

}  // namespace carom
