#include "platform/render/SoftwareMeshPainter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>

#include "platform/render/PixelLanes.h"
#include "platform/render/TriangleRows.h"

namespace carom {
namespace {

// Rows of a pair are fetched this far ahead: the rows a trail crosses are seldom in cache.
constexpr int kRowsAhead = 4;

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

// On x86-64 the span loops are built twice, for AVX2 (eight pixels a step) and for any x86-64,
// and the one the processor can run is picked at load time; the sanitizer build keeps one copy.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
#define CAROM_WIDE_LANES __attribute__((target_clones("avx2", "default")))
#else
#define CAROM_WIDE_LANES
#endif

// Lays one RGB over pixels first..end of a row (of `width` pixels), its alpha stepping along
// `left` up to `split` and along `right` from there (two triangles side by side). Whole blocks of
// lanes go at a time, the last one moved back to stay inside the row: its lanes outside first..end
// get a clear colour, which leaves their pixels as they are.
[[gnu::always_inline]] inline void blendFading(std::uint32_t* row, int width, std::uint32_t rgb, const Piece& left,
                                               const Piece& right, int first, int end, int split) {
  using Pixels = PixelLanes::Pixels;
  using Lanes = std::int32_t __attribute__((vector_size(sizeof(Pixels))));
  constexpr int kWidth = PixelLanes::kWidth;
  Lanes lane{};
  for (int j = 0; j < kWidth; ++j) lane[j] = j;
  const Pixels colour = Pixels{} + rgb;
  for (int x = first; x < end; x += kWidth) {
    const int at = std::max(0, std::min(x, width - kWidth));
    const int count = std::min(kWidth, width - at);
    const Lanes column = lane + at;
    const Lanes fromLeft = std::bit_cast<Lanes>(Pixels{} + left.alphaAt(at) + std::bit_cast<Pixels>(lane) * left.step);
    const Lanes fromRight =
        std::bit_cast<Lanes>(Pixels{} + right.alphaAt(at) + std::bit_cast<Pixels>(lane) * right.step);
    Lanes alpha = (column < split ? fromLeft : fromRight) >> 16;
    alpha = alpha < 0 ? Lanes{} : (alpha > 255 ? Lanes{} + 255 : alpha);
    alpha = (column >= x && column < end) ? alpha : Lanes{};
    const Pixels by = std::bit_cast<Pixels>(alpha);
    const Pixels laid = (by << 24) | (PixelLanes::scaled(colour, by) & 0x00FFFFFFu);
    PixelLanes::store(row + at, PixelLanes::over(PixelLanes::load(row + at, count), laid), count);
  }
}

// Lays colours whose four channels each step straight along the pixels.
CAROM_WIDE_LANES void blendShaded(std::uint32_t* pixels, int count, const std::array<std::uint32_t, 4>& start,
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

// Two triangles of one RGB row by row (the second may have no rows), the first under the second.
// Built for wide lanes as a whole, so the pixel loops inline into the row walk.
CAROM_WIDE_LANES void fillFading(SoftwareCanvas& canvas, std::uint32_t rgb, const TriangleRows& first,
                                 const TriangleRows& second) {
  touchRows(canvas, first);
  touchRows(canvas, second);
  // A triangle of no rows widens the walk by none.
  const bool both = covers(first) && covers(second);
  const TriangleRows& only = covers(first) ? first : second;
  const int rowFirst = both ? std::min(first.rowFirst(), second.rowFirst()) : only.rowFirst();
  const int rowEnd = both ? std::max(first.rowEnd(), second.rowEnd()) : only.rowEnd();
  const int width = canvas.width();
  for (int row = rowFirst; row < rowEnd; ++row) {
    const Piece one = pieceOf(first, row);
    const Piece other = pieceOf(second, row);
    std::uint32_t* pixels = canvas.row(row);
    if (row + kRowsAhead < rowEnd) {
      const int from = std::min(one.empty() ? INT_MAX : one.first, other.empty() ? INT_MAX : other.first);
      const int to = std::max(one.end, other.end);
      const std::uint32_t* ahead = canvas.row(row + kRowsAhead);
      for (int x = from; x < to; x += 16) __builtin_prefetch(ahead + x, 1);
    }
    // Side by side (a quad's halves either side of its diagonal): one pass over both.
    if (!one.empty() && !other.empty() && (one.end == other.first || other.end == one.first)) {
      const Piece& left = one.end == other.first ? one : other;
      const Piece& right = one.end == other.first ? other : one;
      blendFading(pixels, width, rgb, left, right, left.first, right.end, right.first);
      continue;
    }
    // Otherwise in turn: where they overlap, the first triangle's blend goes under the second's.
    if (!one.empty()) blendFading(pixels, width, rgb, one, one, one.first, one.end, one.end);
    if (!other.empty()) blendFading(pixels, width, rgb, other, other, other.first, other.end, other.end);
  }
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
