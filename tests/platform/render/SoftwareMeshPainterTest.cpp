/*
 * Holds triangle painting to a slower reference, pixel by pixel. Tests paint the same corners and
 * indices onto two canvases prepared alike, one through SoftwareMeshPainter::paint, the other
 * through paintShaded or the hand-written layPixelByPixel, then compare the rows. Against
 * paintShaded a channel may be one level out; against layPixelByPixel it must be equal. Two
 * further tests need no second canvas, since they know the right pixels beforehand: a sheet
 * blended once everywhere, and corners too far off or not finite. The ground must be painted
 * before the mesh, as blending reads what lies beneath.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "platform/render/LineStrip.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/render/SoftwareMeshPainter.h"
#include "platform/render/TriangleRows.h"

namespace carom {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Returns the widest gap among the four 8-bit channels, so one bad channel can't hide behind three
// good ones. Each channel becomes an int before the subtraction, because an unsigned difference
// below zero would wrap. 0x80102030 against 0x80112030 gives 1.
int channelGap(std::uint32_t a, std::uint32_t b) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8)
    gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return gap;
}

// Triangles as the painter takes them: each three indices name one triangle's corners in vertices.
struct Mesh {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// A trail as the trail renderer builds it: one RGB, alpha and width fading from its head.
Mesh trail(const std::vector<Vector2>& path, float headWidth, float headAlpha) {
  std::vector<LineStrip::Point> points;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Age runs from 0 at the head to 1 at the tail, so a path needs at least two points: a single
    // one would divide zero by zero. With five points and a head width of 14 the widths are 14,
    // 10.5, 7, 3.5 and 0.
    const float age = static_cast<float>(i) / static_cast<float>(path.size() - 1);
    points.push_back({path[i], headWidth * (1.0f - age), Rgba{1.0f, 0.95f, 0.7f, headAlpha * (1.0f - age)}});
  }
  Mesh mesh;
  LineStrip::build(points, false, mesh.vertices, mesh.indices);
  return mesh;
}

// A canvas the size of a small headless target.
class SoftwareMeshPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = RenderSurface::create({.headless = true, .width = kWidth, .height = kHeight});
    ASSERT_NE(surface, nullptr);
  }

  // Expects rather than asserts, since a fatal gtest assertion can't be used in a function that
  // returns a value.
  std::unique_ptr<SoftwareCanvas> canvas() {
    auto made = std::make_unique<SoftwareCanvas>();
    EXPECT_TRUE(made->begin(surface->sdl()));
    return made;
  }
  // A ground of varying colour under what a test paints, so blending shows.
  static void paintGround(SoftwareCanvas& on) {
    // The corners lie a pixel outside the canvas so that its border pixels are covered too. Their
    // colours differ, which is why the ground goes through paintShaded.
    const SDL_Vertex ground[4] = {{{-1, -1}, {200, 40, 90, 255}, {}},
                                  {{kWidth + 1, -1}, {30, 160, 60, 120}, {}},
                                  {{kWidth + 1, kHeight + 1}, {10, 20, 220, 200}, {}},
                                  {{-1, kHeight + 1}, {250, 250, 250, 60}, {}}};
    const int halves[6] = {0, 1, 2, 0, 2, 3};
    SoftwareMeshPainter::paintShaded(on, ground, halves);
  }
  static std::uint32_t at(SoftwareCanvas& on, int x, int y) { return on.row(y)[x]; }

  std::unique_ptr<RenderSurface> surface;
};

TEST_F(SoftwareMeshPainterTest, TrailsPaintAsEveryChannelSteppedWouldPaintThem) {
  struct Case {
    const char* name;
    std::vector<Vector2> path;
    float width;
    float alpha;
  };
  const Case cases[] = {
      {"straight and slanted", {{80, 10}, {65, 20}, {50, 30}, {35, 40}, {20, 50}}, 14.0f, 0.8f},
      {"bouncing off a wall", {{40, 5}, {70, 20}, {92, 31}, {70, 42}, {40, 58}}, 12.0f, 0.8f},
      {"zigzag of short steps", {{10, 10}, {13, 11}, {15, 14}, {18, 13}, {21, 17}, {23, 16}, {27, 20}}, 6.0f, 1.0f},
      {"faint, its tail rounding to nothing", {{5, 30}, {30, 32}, {60, 35}, {90, 38}}, 20.0f, 0.02f},
      {"running off three sides", {{-30, -10}, {40, 30}, {130, 20}, {60, 90}}, 24.0f, 0.9f},
  };
  for (const Case& c : cases) {
    const Mesh mesh = trail(c.path, c.width, c.alpha);
    const auto fast = canvas();
    const auto stepped = canvas();
    paintGround(*fast);
    paintGround(*stepped);
    // A third canvas keeps the bare ground, to tell which pixels the trail changed.
    const auto ground = canvas();
    paintGround(*ground);
    SoftwareMeshPainter::paint(*fast, mesh.vertices, mesh.indices);
    SoftwareMeshPainter::paintShaded(*stepped, mesh.vertices, mesh.indices);
    int changed = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        ASSERT_LE(channelGap(at(*fast, x, y), at(*stepped, x, y)), 1)
            << c.name << " at " << x << ", " << y << std::hex << ": " << at(*fast, x, y) << " against "
            << at(*stepped, x, y);
        if (at(*fast, x, y) != at(*ground, x, y)) ++changed;
      }
    }
    // Without this, two painters that both drew nothing would agree everywhere and pass.
    EXPECT_GT(changed, 20) << c.name;
  }
}

// Canvases narrower than a block of lanes, or ending part way into one, as a clipped part of the frame is.
TEST_F(SoftwareMeshPainterTest, NarrowCanvasesTakeTrailsUpToTheirLastColumn) {
  for (const int width : {1, 2, 3, 5, 6, 7, 9}) {
    constexpr int kRows = 6;
    // The path enters right of the canvas and leaves left of it, so it crosses every column
    // whatever the width. It is 8 wide at the head and 4 halfway, enough to cover row 3 at the
    // last column.
    const Mesh mesh = trail({{width + 6.0f, 3}, {width / 2.0f, 2.5f}, {-6, 3}}, 8.0f, 0.7f);
    SoftwareCanvas fast;
    SoftwareCanvas stepped;
    ASSERT_TRUE(fast.begin(width, kRows));
    ASSERT_TRUE(stepped.begin(width, kRows));
    // One triangle big enough to hold the whole canvas: at 9 wide its corners reach x 30 and y 21,
    // and its long edge passes well beyond the far corner at 9, 6.
    const SDL_Vertex ground[3] = {{{-1, -1}, {200, 40, 90, 255}, {}},
                                  {{3.0f * width + 3, -1}, {30, 160, 60, 120}, {}},
                                  {{-1, 3.0f * kRows + 3}, {10, 20, 220, 200}, {}}};
    const int whole[3] = {0, 1, 2};
    for (SoftwareCanvas* on : {&fast, &stepped}) SoftwareMeshPainter::paintShaded(*on, ground, whole);
    // Read before the trail is painted, to prove afterwards that the last column was reached and
    // not merely left alike on both canvases.
    const std::uint32_t underLastColumn = fast.row(3)[width - 1];
    SoftwareMeshPainter::paint(fast, mesh.vertices, mesh.indices);
    SoftwareMeshPainter::paintShaded(stepped, mesh.vertices, mesh.indices);
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < width; ++x)
        ASSERT_LE(channelGap(fast.row(y)[x], stepped.row(y)[x]), 1) << width << " wide, at " << x << ", " << y;
    }
    EXPECT_NE(fast.row(3)[width - 1], underLastColumn) << width << " wide";
  }
}

TEST_F(SoftwareMeshPainterTest, TrianglesSharingEdgesBlendEachPixelOnceWithNoGap) {
  // A sheet of 6 x 4 quads with jittered corners (some on pixel centres), each cut in two along a
  // diagonal, all one half-clear colour over a clear canvas: inside the sheet every pixel is
  // blended exactly once.
  constexpr int kColumns = 6;
  constexpr int kRows = 4;
  // The jitter depends on i and j alone and border corners get none, so the sheet's outline stays
  // a true rectangle. Corner 1, 1 has jitter -1.5 and 0.5 and lands on 19.5, 18.5, the centre of a
  // pixel, where several triangles meet and just one may claim it.
  const auto corner = [](int i, int j) -> SDL_FPoint {
    const float jitterX = static_cast<float>((i * 7 + j * 13) % 5) * 0.75f - 1.5f;
    const float jitterY = static_cast<float>((i * 11 + j * 3) % 4) * 0.5f - 0.5f;
    const bool border = i == 0 || j == 0 || i == kColumns || j == kRows;
    return {8.0f + i * 13.0f + (border ? 0.0f : jitterX), 4.0f + j * 14.0f + (border ? 0.0f : jitterY)};
  };
  Mesh mesh;
  for (int j = 0; j <= kRows; ++j) {
    for (int i = 0; i <= kColumns; ++i) mesh.vertices.push_back({corner(i, j), {255, 255, 255, 128}, {}});
  }
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kColumns; ++i) {
      // Corners were pushed row by row, seven to a row, so the one below is seven further on: for
      // i = 2, j = 1 the four are 9, 10, 16 and 17.
      const int a = j * (kColumns + 1) + i;
      const int b = a + 1;
      const int d = a + kColumns + 1;
      const int e = d + 1;
      // Diagonals alternate; half the quads come in a strip's own order.
      if ((i + j) % 2 == 0) {
        mesh.indices.insert(mesh.indices.end(), {a, b, d, d, b, e});
      } else {
        mesh.indices.insert(mesh.indices.end(), {a, b, e, a, e, d});
      }
    }
  }
  for (const bool fast : {true, false}) {
    const auto painted = canvas();
    if (fast) {
      SoftwareMeshPainter::paint(*painted, mesh.vertices, mesh.indices);
    } else {
      SoftwareMeshPainter::paintShaded(*painted, mesh.vertices, mesh.indices);
    }
    // The sheet spans x 8..86 and y 4..60: pixel centres strictly inside it.
    for (int y = 4; y < 60; ++y) {
      for (int x = 8; x < 86; ++x) {
        // Alpha tells the number of blends: a gap leaves 0, one blend over clear leaves 128, and a
        // second would raise it to about 192.
        ASSERT_EQ(at(*painted, x, y) >> 24, 128u) << (fast ? "one rgb" : "stepped") << " at " << x << ", " << y;
      }
    }
    EXPECT_EQ(at(*painted, 7, 30), 0u);
    EXPECT_EQ(at(*painted, 86, 30), 0u);
  }
}

TEST_F(SoftwareMeshPainterTest, NothingIsWrittenPastTheCanvasAndBrokenCornersAreRefused) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const SDL_Color colour{255, 200, 100, 255};
  // Four triangles, of which only the first may paint. The last has finite corners, but the
  // distance between them, 6e38, overflows a float; it surrounds the whole canvas, so painting it
  // would show in every column.
  const SDL_Vertex vertices[] = {
      // Far past the right edge, over the last rows: a wrap would show in the next row's first pixels.
      {{kWidth - 4.0f, 2}, colour, {}}, {{kWidth + 4e6f, 30}, colour, {}}, {{kWidth - 4.0f, kHeight + 9.0f}, colour, {}},
      {{10, 10}, colour, {}}, {{nan, 20}, colour, {}}, {{30, 30}, colour, {}},
      {{10, 10}, colour, {}}, {{inf, 20}, colour, {}}, {{30, 30}, colour, {}},
      {{-3e38f, -3e38f}, colour, {}}, {{3e38f, 0}, colour, {}}, {{0, 3e38f}, colour, {}},
  };
  const int indices[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  for (const bool fast : {true, false}) {
    const auto painted = canvas();
    if (fast) {
      SoftwareMeshPainter::paint(*painted, vertices, indices);
    } else {
      SoftwareMeshPainter::paintShaded(*painted, vertices, indices);
    }
    EXPECT_EQ(at(*painted, kWidth - 1, kHeight - 1), 0xFFFFC864u) << "the last pixel is covered";
    for (int y = 0; y < kHeight; ++y) {
      // The first triangle starts at x 92, so the columns before it must stay clear. The four it
      // may cover are left out.
      for (int x = 0; x < kWidth - 4; ++x) ASSERT_EQ(at(*painted, x, y), 0u) << x << ", " << y;
    }
  }
}

// A triangle of one RGB laid a pixel at a time: alpha stepped from its row's first pixel in 16.16
// fixed point, then each channel of colour and pixel scaled by alpha and by what it leaves, rounded.
void layPixelByPixel(SoftwareCanvas& on, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  // Only channel 0, the alpha, is stepped. The colour comes from corner a alone, so b and c must
  // share its RGB.
  const TriangleRows triangle(a, b, c, on.width(), on.height(), 1);
  const std::uint32_t colour = 0xFF000000u | std::uint32_t{a.color.r} << 16 | std::uint32_t{a.color.g} << 8 | a.color.b;
  // Divides by 255 with shifts: 255 * 230 gives back 230.
  const auto rounded = [](std::uint32_t product) { return (product + 0x80 + (product >> 8)) >> 8; };
  for (int row = triangle.rowFirst(); row < triangle.rowEnd(); ++row) {
    const TriangleRows::Span span = triangle.span(row);
    const std::uint32_t start = triangle.fixedAt(0, span.first, row);
    for (int x = span.first; x < span.end; ++x) {
      // Unsigned sums let a falling step wrap without undefined behaviour, and the cast reads the
      // result as signed. From 2.0 (0x20000), two steps of -0.5 (0xFFFF8000) wrap round to
      // 0x10000, which is 1.0.
      const auto fixed = static_cast<std::int32_t>(start + static_cast<std::uint32_t>(x - span.first) * triangle.fixedStep(0));
      const auto alpha = static_cast<std::uint32_t>(std::clamp(fixed >> 16, 0, 255));
      std::uint32_t& pixel = on.row(row)[x];
      std::uint32_t laid = 0, kept = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        laid += rounded(((colour >> shift) & 0xFF) * alpha) << shift;
        kept += rounded(((pixel >> shift) & 0xFF) * (255 - alpha)) << shift;
      }
      // The sum can't carry into the next channel: the laid part is at most alpha and the kept
      // part at most 255 - alpha.
      pixel = laid + kept;
    }
  }
}

TEST(SoftwareMeshPainter, TrailQuadsLayWhatLayingTheirTrianglesPixelByPixelLays) {
  constexpr int kRows = 40;
  // Premultiplied pixels, no two neighbours alike, some of them partly clear.
  const auto under = [](int x, int y) {
    // No channel exceeds alpha, as premultiplied pixels require: at 1, 0 alpha is 165 and the
    // channels are 53, 112 and 26.
    const std::uint32_t alpha = 128 + static_cast<std::uint32_t>((x * 37 + y * 11) % 128);
    const std::uint32_t channel = static_cast<std::uint32_t>(x * 53 + y * 29) % (alpha + 1);
    return alpha << 24 | channel << 16 | (alpha - channel) << 8 | channel / 2;
  };
  // A strip's quad in its own order, its triangles side by side; a lone triangle; two that overlap.
  const std::vector<std::vector<int>> shapes = {{0, 1, 2, 2, 1, 3}, {0, 1, 2}, {0, 1, 3, 0, 2, 1}};
  for (const int canvasWidth : {7, 13, 96}) {
    for (const float across : {0.7f, 3.0f, 7.5f, 8.0f, 9.0f, 15.5f, 16.0f, 17.0f, 24.0f, 33.0f}) {
      for (const float slant : {0.0f, 0.35f, -1.7f}) {
        // Starts off the left edge, starts inside, and ends three pixels past the right edge at
        // the top, so rows are cut at either side.
        for (const float left : {-5.0f, 2.25f, canvasWidth - across + 3.0f}) {
          for (const Uint8 tail : {Uint8{0}, Uint8{90}}) {
            // Head and tail differ in alpha only, as layPixelByPixel needs.
            const SDL_Color head{255, 242, 178, 230}, faded{255, 242, 178, tail};
            const float drop = slant * 30.0f;
            const SDL_Vertex corners[4] = {{{left, 3.3f}, head, {}},
                                           {{left + across, 3.3f + across * 0.1f}, head, {}},
                                           {{left + drop, 33.6f}, faded, {}},
                                           {{left + drop + across * 0.8f, 34.0f}, faded, {}}};
            for (const std::vector<int>& shape : shapes) {
              SoftwareCanvas painted, expected;
              ASSERT_TRUE(painted.begin(canvasWidth, kRows));
              ASSERT_TRUE(expected.begin(canvasWidth, kRows));
              for (int y = 0; y < kRows; ++y) {
                for (int x = 0; x < canvasWidth; ++x) painted.row(y)[x] = expected.row(y)[x] = under(x, y);
              }
              SoftwareMeshPainter::paint(painted, corners, shape);
              // Triangles are laid in the shape's order, since where two overlap the second blends
              // over the first.
              for (std::size_t i = 0; i + 2 < shape.size(); i += 3)
                layPixelByPixel(expected, corners[shape[i]], corners[shape[i + 1]], corners[shape[i + 2]]);
              for (int y = 0; y < kRows; ++y) {
                for (int x = 0; x < canvasWidth; ++x) {
                  ASSERT_EQ(painted.row(y)[x], expected.row(y)[x])
                      << "at " << x << ", " << y << " of " << shape.size() / 3 << " triangles " << across
                      << " across from " << left << ", slant " << slant << ", tail alpha " << int{tail}
                      << ", canvas " << canvasWidth << " wide";
                }
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace carom
