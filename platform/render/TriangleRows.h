#pragma once

#include <SDL_render.h>

#include <algorithm>
#include <array>
#include <cstdint>

// Eight-lane rows are worked only inside inlined loops built for AVX2: no wide vector crosses a
// call, so the default build's note on their calling convention does not apply.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace carom {

// N lanes of 32-bit floats and integers (GCC and Clang vector extensions), N of 4 or 8.
template <int N>
struct WordLanes;
template <>
struct WordLanes<4> {
  using Floats = float __attribute__((vector_size(16)));
  using Ints = std::int32_t __attribute__((vector_size(16)));
};
template <>
struct WordLanes<8> {
  using Floats = float __attribute__((vector_size(32)));
  using Ints = std::int32_t __attribute__((vector_size(32)));
};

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
    Span span;
    spanOf<OneLane>(row, span.first, span.end);
    return span;
  }
  // Channel k (0 alpha, 1 red, 2 green, 3 blue) at the centre of pixel `column` of `row`, and its
  // step per pixel along the row. Arithmetic on them wraps in 32 bits, which no span of the
  // triangle reaches.
  std::uint32_t fixedAt(int k, int column, int row) const {
    return static_cast<std::uint32_t>(fixedOf<OneLane>(planes_[k], column, row));
  }
  std::uint32_t fixedStep(int k) const { return step_[k]; }

  // N rows from `row` on, each one's span and alpha at the span's first pixel, to the bit as span()
  // and fixedAt(0, ...) give them. Rows the triangle does not cover come out empty, first at the
  // width and end at 0, so they widen no union of spans.
  template <int N>
  struct Rows {
    // Kept in the lanes they were worked out in: copied out to arrays they cost more than the rows'
    // maths.
    typename WordLanes<N>::Ints first, end, alpha;
    std::uint32_t alphaAt(int i) const { return static_cast<std::uint32_t>(alpha[i]); }
  };
  // Whether any of count rows from `row` on is one the triangle covers: rowsFrom gives the others
  // empty, as emptyRows does without working them out.
  bool coversAnyOf(int row, int count) const { return row < rowEnd_ && row + count > rowFirst_; }
  template <int N>
  [[gnu::always_inline]] Rows<N> emptyRows() const {
    using Ints = typename WordLanes<N>::Ints;
    return {Ints{} + width_, Ints{}, Ints{}};
  }
  template <int N>
  [[gnu::always_inline]] Rows<N> rowsFrom(int row) const {
    using Lanes = VectorLanes<N>;
    // Lane numbers are a constant, so the rows come from one add rather than a lane at a time.
    typename Lanes::Ints lanes{};
    for (int i = 0; i < N; ++i) lanes[i] = i;
    const typename Lanes::Ints rows = lanes + row;
    typename Lanes::Ints first, end;
    spanOf<Lanes>(rows, first, end);
    const auto covered = rows >= rowFirst_ && rows < rowEnd_ && first < end;
    first = covered ? first : typename Lanes::Ints{} + width_;
    end = covered ? end : typename Lanes::Ints{};
    const typename Lanes::Ints alpha = fixedOf<Lanes>(planes_[0], first, rows);
    return {first, end, alpha};
  }

 private:
  static constexpr float kOne = 65536.0f;
  // A half, added so that shifting a fixed-point channel down rounds it to the nearest byte.
  static constexpr std::uint32_t kRounding = 32768;
  // Values and steps are kept within this: no two pixel centres of one triangle can differ by
  // more than a channel's whole range, so a channel stepped along any span stays inside 32 bits.
  static constexpr float kLargest = 256.0f * kOne;

  // The row maths is written once for one row at a time (OneLane) and for N rows in vector lanes
  // (VectorLanes), so both give the same floats to the bit.
  struct OneLane {
    using Floats = float;
    using Ints = int;
    static float floats(int v) { return static_cast<float>(v); }
    static int ints(float v) { return static_cast<int>(v); }
  };
  template <int N>
  struct VectorLanes {
    using Floats = typename WordLanes<N>::Floats;
    using Ints = typename WordLanes<N>::Ints;
    [[gnu::always_inline]] static Floats floats(Ints v) { return __builtin_convertvector(v, Floats); }
    [[gnu::always_inline]] static Ints ints(Floats v) { return __builtin_convertvector(v, Ints); }
  };
  template <class T>
  [[gnu::always_inline]] static T smaller(T a, T b) {
    return b < a ? b : a;
  }
  template <class T>
  [[gnu::always_inline]] static T larger(T a, T b) {
    return a < b ? b : a;
  }
  // v clamped to lo..hi, and lo for a v that is not a number, so it converts to an integer safely.
  template <class F>
  [[gnu::always_inline]] static F within(F v, F lo, F hi) {
    return v > lo ? smaller(v, hi) : lo;
  }

  // The first pixel whose centre lies at or past coordinate v on a line of `size` pixels, clamped
  // a pixel beyond both ends first, so far-off coordinates convert safely and cheaply.
  template <class Lanes>
  [[gnu::always_inline]] static typename Lanes::Ints firstCentreFrom(typename Lanes::Floats v, int size) {
    using F = typename Lanes::Floats;
    using I = typename Lanes::Ints;
    const F clamped = within<F>(v - 0.5f, F{} - 1.0f, F{} + (static_cast<float>(size) + 1.0f));
    const I whole = Lanes::ints(clamped);
    return whole + (Lanes::floats(whole) < clamped ? I{} + 1 : I{});
  }
  template <class Lanes>
  [[gnu::always_inline]] void spanOf(typename Lanes::Ints rows, typename Lanes::Ints& first,
                                     typename Lanes::Ints& end) const {
    using F = typename Lanes::Floats;
    using I = typename Lanes::Ints;
    const F yc = Lanes::floats(rows) + 0.5f;
    const F across = long_.at(yc);
    const F side = rows < rowMiddle_ ? upper_.at(yc) : lower_.at(yc);
    first = larger(I{}, firstCentreFrom<Lanes>(smaller(across, side), width_));
    end = smaller(I{} + width_, firstCentreFrom<Lanes>(larger(across, side), width_));
  }
  struct Plane;
  // The channel in 16.16 fixed point, rounding added; within 32 bits by kLargest.
  template <class Lanes>
  [[gnu::always_inline]] typename Lanes::Ints fixedOf(const Plane& p, typename Lanes::Ints column,
                                                      typename Lanes::Ints row) const {
    using F = typename Lanes::Floats;
    const F dx = Lanes::floats(column) + 0.5f - x0_;
    const F dy = Lanes::floats(row) + 0.5f - y0_;
    const F value = (p.atCorner + p.perX * dx + p.perY * dy) * kOne + 0.5f;
    return Lanes::ints(within<F>(value, F{} - kLargest, F{} + kLargest)) + static_cast<std::int32_t>(kRounding);
  }
  static std::uint32_t toFixed(float value) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(within(value, -kLargest, kLargest)));
  }

  // An edge's crossing of a row, from its own upper end alone: the triangles either side of it
  // agree on it to the bit.
  struct Edge {
    float x = 0, y = 0, slope = 0;
    template <class F>
    [[gnu::always_inline]] F at(F row) const {
      return x + (row - y) * slope;
    }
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

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
