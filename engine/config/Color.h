#pragma once

namespace carom {

// An RGBA colour with components from 0 to 1, as configuration texts describe them.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace carom
