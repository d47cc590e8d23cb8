#include "platform/render/SoftwareMeshPainter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "platform/render/PixelLanes.h"
#include "platform/render/TriangleRows.h"

namespace carom {
namespace {

// A channel's byte at pixel i of a span that starts at `start`; arithmetic wraps in 32 bits.
std::uint32_t byteAt(std::uint32_t start, std::uint32_t step, int i) {
  const auto fixed = static_cast<std::int32_t>(start + static_cast<std::uint32_t>(i) * step);
  return static_cast<std::uint32_t>(std::clamp(fixed >> 16, 0, 255));
}

// Part of a row painted with alpha stepping straight along it: where it starts and ends, and its
// alpha at its start and per pixel.
struct Piece {
  int first = 0, end = 0;
  std::uint32_t alpha = 0, step = 0;
  bool empty() const { return first >= end; }
  // Alpha at a column of its row, found by stepping (wrapping like byteAt).
  std::uint32_t alphaAt(int column) const { return alpha + static_cast<std::uint32_t>(column - first) * step; }
};

// The piece cut to the pixels whose alpha rounds above zero: pixels of alpha zero leave the canvas
// as it is, and a trail's tail fades to nothing part way along a row.
Piece visiblePart(const Piece& piece) {
  const std::int64_t from = static_cast<std::int32_t>(piece.alpha) - 65536;
  const std::int64_t by = static_cast<std::int32_t>(piece.step);
  const std::int64_t to = from + by * (piece.end - piece.first - 1);
  if (from >= 0 && to >= 0) return piece;
  if (from < 0 && to < 0) return {};
  Piece visible = piece;
  // Alpha crosses zero once along the piece: it rises after the start or falls before the end.
  if (by > 0) {
    visible.first = piece.first + static_cast<int>((-from + by - 1) / by);
    visible.alpha = piece.alphaAt(visible.first);
  } else {
    visible.end = piece.first + static_cast<int>(from / -by) + 1;
  }
  return visible;
}

// Eight-lane blocks live only inside the inlined row walk built for AVX2: no wide vector crosses a
// call, so the default build's warning on their calling convention does not apply (it comes where
// the templates are instantiated, at the end of this file).
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// Rows laid with one RGB, alpha stepping straight along them, Lanes::kWidth pixels a step.
template <class Lanes>
class FadingRows {
 public:
  using Pixels = typename Lanes::Pixels;
  using Ints = typename WordLanes<Lanes::kWidth>::Ints;
  static constexpr int kWidth = Lanes::kWidth;

  // How a triangle's alpha steps: across the lanes of a block, and from one block to the next.
  // Alpha is stepped unsigned, so that it wraps in 32 bits as the stepping along a piece does.
  struct Stepping {
    std::uint32_t step;
    Pixels lanes, block;
  };

  FadingRows(std::uint32_t rgb, int width) : colour_(Pixels{} + (rgb | 0xFF000000u)), width_(width) {
    for (int j = 0; j < kWidth; ++j) lane_[j] = j;
  }
  Stepping stepping(std::uint32_t step) const {
    return {step, std::bit_cast<Pixels>(lane_) * step, Pixels{} + step * kWidth};
  }

  // Lays pixels first..end of a row, alpha starting at `alpha` at `first` and stepping by `stepping`.
  [[gnu::always_inline]] void blend(std::uint32_t* row, int first, int end, std::uint32_t alpha,
                                    const Stepping& stepping) const {
    lay<false>(row, first, end, end, alpha, stepping, alpha, stepping);
  }
  // Lays pixels first..end of a row, alpha starting at `leftAlpha` at `first` and stepping by
  // `left` up to `split`, and starting at `rightAlpha` at `split` and stepping by `right` from
  // there (two triangles side by side). Pixels whose alpha is zero or below are left as they are.
  // Blocks step their alpha by adding.
  [[gnu::always_inline]] void blend(std::uint32_t* row, int first, int end, int split, std::uint32_t leftAlpha,
                                    const Stepping& left, std::uint32_t rightAlpha, const Stepping& right) const {
    lay<true>(row, first, end, split, leftAlpha, left, rightAlpha, right);
  }

 private:
  // A row of one triangle (`split` at `end`) picks no alpha by column.
  template <bool kSplit>
  [[gnu::always_inline]] void lay(std::uint32_t* row, int first, int end, int split, std::uint32_t leftAlpha,
                                  const Stepping& left, std::uint32_t rightAlpha, const Stepping& right) const {
    const auto pick = [&]([[maybe_unused]] Ints column, Pixels fromLeft, [[maybe_unused]] Pixels fromRight) {
      if constexpr (kSplit) {
        return column < split ? fromLeft : fromRight;
      } else {
        return fromLeft;
      }
    };
    // Both alphas as seen from `first`, wrapping as the stepping does.
    rightAlpha -= static_cast<std::uint32_t>(split - first) * right.step;
    Pixels fromLeft = leftAlpha + left.lanes;
    Pixels fromRight = rightAlpha + right.lanes;
    if (end - first < kWidth) {
      // One block, moved back to stay inside the row, its lanes outside first..end given alpha zero;
      // a row narrower than a block goes through a padded one.
      const int at = std::max(0, std::min(first, width_ - kWidth));
      const auto back = static_cast<std::uint32_t>(at - first);
      const Ints column = lane_ + at;
      const int count = std::min(kWidth, width_ - at);
      const Pixels fixed = pick(column, fromLeft + back * left.step, fromRight + back * right.step);
      Lanes::store(row + at, blended(Lanes::load(row + at, count), fixed, column >= first && column < end), count);
      return;
    }
    // A span of a block or more ends on a whole block, worked out before any pixel is laid and laid
    // last: where it overlaps the block before it, it lays what that one laid, from the same pixels.
    const int last = end - kWidth;
    const auto back = static_cast<std::uint32_t>(last - first);
    const Ints lastColumn = lane_ + last;
    const Pixels ending = blended(Lanes::load(row + last),
                                  pick(lastColumn, fromLeft + back * left.step, fromRight + back * right.step));
    Ints column = lane_ + first;
    for (int x = first; x < last; x += kWidth) {
      Lanes::store(row + x, blended(Lanes::load(row + x), pick(column, fromLeft, fromRight)));
      column += kWidth;
      fromLeft += left.block;
      fromRight += right.block;
    }
    Lanes::store(row + last, ending);
  }

  // A block of pixels with the colour blended over them, alpha in 16.16 fixed point, zero where not
  // `shown`.
  [[gnu::always_inline]] Pixels blended(Pixels under, Pixels fixed, Ints shown = Ints{} - 1) const {
    const Pixels pairs = Lanes::clampedHighPairs(fixed) & std::bit_cast<Pixels>(shown);
    // Scaling the opaque colour by alpha gives the laid colour its alpha byte too.
    const Pixels laid = Lanes::scaled(colour_, pairs, pairs);
    const Pixels kept = 0x00FF00FFu - pairs;
    return laid + Lanes::scaled(under, kept, kept);
  }

  Pixels colour_;
  Ints lane_;
  int width_;
};

// Lays colours whose four channels each step straight along the pixels.
CAROM_WIDE_PIXEL_LOOP void blendShaded(std::uint32_t* pixels, int count, const std::array<std::uint32_t, 4>& start,
                                       const std::array<std::uint32_t, 4>& step) {
  std::uint32_t colours[SoftwareCanvas::kSpan];
  for (int done = 0; done < count; done += SoftwareCanvas::kSpan) {
    const int n = std::min(SoftwareCanvas::kSpan, count - done);
    std::array<std::uint32_t, 4> from{};
    for (int k = 0; k < 4; ++k) from[k] = start[k] + static_cast<std::uint32_t>(done) * step[k];
    for (int i = 0; i < n; ++i) {
      const std::uint32_t rgb =
          (byteAt(from[1], step[1], i) << 16) | (byteAt(from[2], step[2], i) << 8) | byteAt(from[3], step[3], i);
      colours[i] = SoftwareCanvas::premultipliedBy(byteAt(from[0], step[0], i), rgb);
    }
    SoftwareCanvas::blendSpan(pixels + done, colours, n);
  }
}

std::uint32_t rgbOf(const SDL_Color& c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

bool oneRgb(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const std::uint32_t rgb = rgbOf(a.color);
  return rgb == rgbOf(b.color) && rgb == rgbOf(c.color);
}

// The visible piece of a triangle's row, with its alpha.
[[gnu::always_inline]] inline Piece pieceOf(const TriangleRows& triangle, int row) {
  if (row < triangle.rowFirst() || row >= triangle.rowEnd()) return {};
  const TriangleRows::Span span = triangle.span(row);
  if (span.empty()) return {};
  return visiblePart({span.first, span.end, triangle.fixedAt(0, span.first, row), triangle.fixedStep(0)});
}

bool covers(const TriangleRows& triangle) { return triangle.rowFirst() < triangle.rowEnd(); }

void touchRows(SoftwareCanvas& canvas, const TriangleRows& triangle) {
  if (covers(triangle)) canvas.touch(triangle.left(), triangle.rowFirst(), triangle.right(), triangle.rowEnd() - 1);
}

// Two triangles of one RGB row by row (the second may have no rows), the first under the second,
// Lanes::kWidth pixels a step, their rows' spans worked out as many rows at a time.
template <class Lanes>
[[gnu::always_inline]] inline void fillFadingBy(SoftwareCanvas& canvas, std::uint32_t rgb, const TriangleRows& first,
                                                const TriangleRows& second) {
  constexpr int kRows = Lanes::kWidth;
  touchRows(canvas, first);
  touchRows(canvas, second);
  // A triangle of no rows widens the walk by none.
  const bool both = covers(first) && covers(second);
  const TriangleRows& only = covers(first) ? first : second;
  const int rowFirst = both ? std::min(first.rowFirst(), second.rowFirst()) : only.rowFirst();
  const int rowEnd = both ? std::max(first.rowEnd(), second.rowEnd()) : only.rowEnd();
  // Wholly clear pairs, refused by both triangles, set up no lanes.
  if (rowFirst >= rowEnd) return;
  const FadingRows<Lanes> rows(rgb, canvas.width());
  const auto firstStepping = rows.stepping(first.fixedStep(0));
  const auto secondStepping = rows.stepping(second.fixedStep(0));
  for (int row = rowFirst; row < rowEnd; row += kRows) {
    // Where one triangle of the pair ends above the other, its rows there cost nothing.
    const auto ones = first.coversAnyOf(row, kRows) ? first.rowsFrom<kRows>(row) : first.emptyRows<kRows>();
    const auto others = second.coversAnyOf(row, kRows) ? second.rowsFrom<kRows>(row) : second.emptyRows<kRows>();
    const int count = std::min(kRows, rowEnd - row);
    for (int i = 0; i < count; ++i) {
      const int oneFirst = ones.first[i], oneEnd = ones.end[i];
      const int otherFirst = others.first[i], otherEnd = others.end[i];
      std::uint32_t* pixels = canvas.row(row + i);
      // Spans are laid whole: pixels whose alpha rounds to zero (a trail's tail fading out part way
      // along a row) leave the canvas as it is. Side by side (a quad's halves either side of its
      // diagonal), one pass goes over both.
      if (oneEnd == otherFirst && oneFirst < oneEnd && otherFirst < otherEnd) {
        rows.blend(pixels, oneFirst, otherEnd, otherFirst, ones.alphaAt(i), firstStepping, others.alphaAt(i),
                   secondStepping);
        continue;
      }
      if (otherEnd == oneFirst && otherFirst < otherEnd && oneFirst < oneEnd) {
        rows.blend(pixels, otherFirst, oneEnd, oneFirst, others.alphaAt(i), secondStepping, ones.alphaAt(i),
                   firstStepping);
        continue;
      }
      // Otherwise in turn: where they overlap, the first triangle's blend goes under the second's.
      if (oneFirst < oneEnd) rows.blend(pixels, oneFirst, oneEnd, ones.alphaAt(i), firstStepping);
      if (otherFirst < otherEnd) rows.blend(pixels, otherFirst, otherEnd, others.alphaAt(i), secondStepping);
    }
  }
}

// Built as a whole for each width of lanes, so the pixel loops inline into the row walk. On x86-64
// there is one for AVX2, eight pixels a step, and one for any x86-64, four; the processor's is
// picked at load time. The sanitizer build keeps the four-pixel one alone, and so does clang, which
// leaves out the inline helpers that target-specific overloads call.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target("avx2"))) void fillFading(SoftwareCanvas& canvas, std::uint32_t rgb, const TriangleRows& first,
                                                const TriangleRows& second) {
  fillFadingBy<PixelLanesOf<8>>(canvas, rgb, first, second);
}
__attribute__((target("default")))
#endif
void fillFading(SoftwareCanvas& canvas, std::uint32_t rgb, const TriangleRows& first, const TriangleRows& second) {
  fillFadingBy<PixelLanes>(canvas, rgb, first, second);
}

}  // namespace

void SoftwareMeshPainter::paint(SoftwareCanvas& canvas, std::span<const SDL_Vertex> vertices,
                                std::span<const int> indices) {
  const int width = canvas.width();
  const int height = canvas.height();
  std::size_t i = 0;
  while (i + 2 < indices.size()) {
    const SDL_Vertex& a = vertices[indices[i]];
    const SDL_Vertex& b = vertices[indices[i + 1]];
    const SDL_Vertex& c = vertices[indices[i + 2]];
    if (!oneRgb(a, b, c)) {
      fillShaded(canvas, a, b, c);
      i += 3;
      continue;
    }
    const TriangleRows first(a, b, c, width, height, 1);
    // The next triangle too when it has the same RGB (a strip's quad): the two go a row at a time.
    const bool paired = i + 5 < indices.size() && oneRgb(vertices[indices[i + 3]], vertices[indices[i + 4]],
                                                         vertices[indices[i + 5]]) &&
                        rgbOf(vertices[indices[i + 3]].color) == rgbOf(a.color);
    if (paired) {
      fillFading(canvas, rgbOf(a.color), first,
                 TriangleRows(vertices[indices[i + 3]], vertices[indices[i + 4]], vertices[indices[i + 5]], width,
                              height, 1));
      i += 6;
    } else {
      fillFading(canvas, rgbOf(a.color), first, TriangleRows());
      i += 3;
    }
  }
}

void SoftwareMeshPainter::paintShaded(SoftwareCanvas& canvas, std::span<const SDL_Vertex> vertices,
                                      std::span<const int> indices) {
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    fillShaded(canvas, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
  }
}

void SoftwareMeshPainter::fillShaded(SoftwareCanvas& canvas, const SDL_Vertex& a, const SDL_Vertex& b,
                                     const SDL_Vertex& c) {
  const TriangleRows triangle(a, b, c, canvas.width(), canvas.height(), 4);
  touchRows(canvas, triangle);
  std::array<std::uint32_t, 4> step{};
  for (int k = 0; k < 4; ++k) step[k] = triangle.fixedStep(k);
  for (int row = triangle.rowFirst(); row < triangle.rowEnd(); ++row) {
    const Piece visible = pieceOf(triangle, row);
    if (visible.empty()) continue;
    std::array<std::uint32_t, 4> start{visible.alpha};
    for (int k = 1; k < 4; ++k) start[k] = triangle.fixedAt(k, visible.first, row);
    blendShaded(canvas.row(row) + visible.first, visible.end - visible.first, start, step);
  }
}

}  // namespace carom
