#pragma once

#include <SDL_render.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace carom {

// A triangle of coloured corners (in SDL pixels) set up to be filled a row at a time: the pixels of
// a row whose centres lie inside (a centre on the left or top edge is inside, on the right or
// bottom edge outside, so triangles sharing an edge share its pixels without overlap or gap), and
// each colour channel along that row in 16.16 fixed point, ready to round to a byte by shifting.
class TriangleRows {
 public:
  struct Span {
    int first = 0, end = 0;
    bool empty() const { return first >= end; }
  };

  // Covers no rows.
  TriangleRows() = default;
  // Set up for a canvas of width x height; `channels` is 1 for alpha alone, 4 for alpha, red,
  // green and blue. Triangles of no area, of corners that are not finite numbers, or wholly clear
  // cover no rows.
  TriangleRows(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width, int height, int channels);

  int rowFirst() const { return rowFirst_; }
  int rowEnd() const { return rowEnd_; }
  // Columns the triangle may touch at most, within the canvas.
  int left() const { return left_; }
  int right() const { return right_; }

  Span span(int row) const {
    const float yc = static_cast<float>(row) + 0.5f;
    const float across = long_.at(yc);
    const float side = (row < rowMiddle_ ? upper_ : lower_).at(yc);
    return {std::max(0, firstCentreFrom(std::min(across, side), width_)),
            std::min(width_, firstCentreFrom(std::max(across, side), width_))};
  }
  // Channel k (0 alpha, 1 red, 2 green, 3 blue) at the centre of pixel `column` of `row`, and its
  // step per pixel along the row. Arithmetic on them wraps in 32 bits, which no span of the
  // triangle reaches.
  std::uint32_t fixedAt(int k, int column, int row) const {
    const Plane& p = planes_[k];
    const float dx = static_cast<float>(column) + 0.5f - x0_;
    const float dy = static_cast<float>(row) + 0.5f - y0_;
    return toFixed((p.atCorner + p.perX * dx + p.perY * dy) * kOne + 0.5f) + kRounding;
  }
  std::uint32_t fixedStep(int k) const { return step_[k]; }

 private:
  static constexpr float kOne = 65536.0f;
  // A half, added so that shifting a fixed-point channel down rounds it to the nearest byte.
  static constexpr std::uint32_t kRounding = 32768;
  // Values and steps are kept within this: no two pixel centres of one triangle can differ by
  // more than a channel's whole range, so a channel stepped along any span stays inside 32 bits.
  static constexpr float kLargest = 256.0f * kOne;

  // The first pixel whose centre lies at or past coordinate v on a line of `size` pixels, clamped
  // a pixel beyond both ends first, so far-off coordinates convert safely and cheaply.
  static int firstCentreFrom(float v, int size) {
    const float clamped = within(v - 0.5f, -1.0f, static_cast<float>(size) + 1.0f);
    const int whole = static_cast<int>(clamped);
    return whole + (static_cast<float>(whole) < clamped ? 1 : 0);
  }
  static std::uint32_t toFixed(float value) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(within(value, -kLargest, kLargest)));
  }
  // v clamped to lo..hi, and lo for a v that is not a number, so it converts to an integer safely.
  static float within(float v, float lo, float hi) { return v > lo ? std::min(v, hi) : lo; }

  // An edge's crossing of a row, from its own upper end alone: the triangles either side of it
  // agree on it to the bit.
  struct Edge {
    float x = 0, y = 0, slope = 0;
    float at(float row) const { return x + (row - y) * slope; }
  };
  // A channel as an affine function: its value at the first corner, its change per pixel across and down.
  struct Plane {
    float atCorner = 0, perX = 0, perY = 0;
  };

  int width_ = 0;
  int rowFirst_ = 0, rowMiddle_ = 0, rowEnd_ = 0;
  int left_ = 0, right_ = -1;
  Edge long_, upper_, lower_;
  float x0_ = 0, y0_ = 0;
  std::array<Plane, 4> planes_{};
  std::array<std::uint32_t, 4> step_{};
};

}  // namespace carom
