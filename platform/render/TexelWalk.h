#pragma once

#include <cstdint>

namespace carom {

// Texel coordinates in 16.16 fixed point: one texel.
inline constexpr std::int64_t kOneTexel = 1 << 16;

// a / b rounded down, for b > 0; a step of one texel is a shift.
inline std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  if (b == kOneTexel) return a >> 16;
  return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}
inline std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

// Steps from..to along a row of pixels.
struct Steps {
  int from = 0;
  int to = -1;
  bool empty() const { return from > to; }
  // The steps i of these where start + i * step lies in [low, high).
  Steps within(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high) const {
    std::int64_t first = from, last = to;
    if (step == 0) {
      if (start < low || start >= high) last = first - 1;
    } else {
      // Walked forwards or backwards, the bounds are the same sums: only the ends that cut the
      // steps cost a division, and a row's walk rarely leaves the picture.
      const std::int64_t by = step > 0 ? step : -step;
      const std::int64_t toFirst = step > 0 ? low - start : start - high + 1;
      const std::int64_t toLast = step > 0 ? high - 1 - start : start - low;
      if (toFirst > first * by) first = ceilDiv(toFirst, by);
      if (toLast < last * by) last = floorDiv(toLast, by);
    }
    if (first > last) return {};
    return {static_cast<int>(first), static_cast<int>(last)};
  }
};

// The texel coordinates (16.16) under the pixels of a row, from its first, stepping by du, dv.
struct TexelWalk {
  std::int64_t u, v, du, dv;
  Steps acrossWithin(Steps steps, int left, int width) const {
    return steps.within(u, du, std::int64_t{left} << 16, std::int64_t{left + width} << 16);
  }
  Steps downWithin(Steps steps, int top, int height) const {
    return steps.within(v, dv, std::int64_t{top} << 16, std::int64_t{top + height} << 16);
  }
};

// The steps of a walk whose texels lie in the picture, and of those the ones that can show.
struct WalkSteps {
  Steps inside;
  Steps shown;
};

}  // namespace carom
