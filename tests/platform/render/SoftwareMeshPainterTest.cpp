#include <gtest/gtest.h>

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

namespace carom {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

int channelGap(std::uint32_t a, std::uint32_t b) {
  int gap = 0;
  for (int shift = 0; shift < 32; shift += 8)
    gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return gap;
}

struct Mesh {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// A trail as the trail renderer builds it: one RGB, alpha and width fading from its head.
Mesh trail(const std::vector<Vector2>& path, float headWidth, float headAlpha) {
  std::vector<LineStrip::Point> points;
  for (std::size_t i = 0; i < path.size(); ++i) {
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

  std::unique_ptr<SoftwareCanvas> canvas() {
    auto made = std::make_unique<SoftwareCanvas>();
    EXPECT_TRUE(made->begin(surface->sdl()));
    return made;
  }
  // A ground of varying colour under what a test paints, so blending shows.
  static void paintGround(SoftwareCanvas& on) {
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
    EXPECT_GT(changed, 20) << c.name;
  }
}

// Canvases narrower than a block of lanes, or ending part way into one, as a clipped part of the frame is.
TEST_F(SoftwareMeshPainterTest, NarrowCanvasesTakeTrailsUpToTheirLastColumn) {
  for (const int width : {1, 2, 3, 5, 6, 7, 9}) {
    constexpr int kRows = 6;
    const Mesh mesh = trail({{width + 6.0f, 3}, {width / 2.0f, 2.5f}, {-6, 3}}, 8.0f, 0.7f);
    SoftwareCanvas fast;
    SoftwareCanvas stepped;
    ASSERT_TRUE(fast.begin(width, kRows));
    ASSERT_TRUE(stepped.begin(width, kRows));
    const SDL_Vertex ground[3] = {{{-1, -1}, {200, 40, 90, 255}, {}},
                                  {{3.0f * width + 3, -1}, {30, 160, 60, 120}, {}},
                                  {{-1, 3.0f * kRows + 3}, {10, 20, 220, 200}, {}}};
    const int whole[3] = {0, 1, 2};
    for (SoftwareCanvas* on : {&fast, &stepped}) SoftwareMeshPainter::paintShaded(*on, ground, whole);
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
      for (int x = 0; x < kWidth - 4; ++x) ASSERT_EQ(at(*painted, x, y), 0u) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace carom
