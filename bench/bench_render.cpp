#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "platform/app/Game.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/LineStrip.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/render/SoftwareMeshPainter.h"
#include "platform/render/SpriteRenderer.h"

using namespace carom;

namespace {

// A headless game drawing a full-screen canvas of 200 elements (two grids of images) and 60
// labels, over 100 vector sprites.
class BusyScreen {
 public:
  BusyScreen() : game(options(folder)), render(game.addSystem<RenderSystem>()) {
    GameObject::create("Main Camera")->addComponent<Camera>()->orthographicSize = 9.6f;
    const SvgDocument* ball = render.vectorImages().find("demo_ball");
    for (int i = 0; i < 100; ++i) {
      GameObject* sprite = GameObject::create("sprite " + std::to_string(i));
      sprite->transform()->setPosition({-5.0f + (i % 10), -8.0f + (i / 10) * 1.6f, 0});
      sprite->addComponent<SpriteRenderer>()->sprite = Sprite::fromVector(ball, 64.0f);
    }
    GameObject* root = GameObject::create("Canvas");
    canvas = root->addComponent<Canvas>();
    root->addComponent<CanvasScaler>();
    for (int g = 0; g < 2; ++g) {
      RectTransform* panel = RectTransform::create("panel", root->transform());
      panel->anchorMin = {0, g * 0.5f};
      panel->anchorMax = {1, g * 0.5f + 0.5f};
      panel->sizeDelta = {0, 0};
      auto* grid = panel->gameObject()->addComponent<GridLayoutGroup>();
      grid->cellSize = {100, 90};
      grid->spacing = {8, 8};
      panel->gameObject()->addComponent<Image>()->color = Rgba::fromHex(0x203050FF);
      for (int i = 0; i < 99; ++i) {
        RectTransform* cell = RectTransform::create("cell", panel->transform());
        auto* image = cell->gameObject()->addComponent<Image>();
        image->color = Rgba::fromHex(0x4060A0FF);
        if (i < 30) {
          RectTransform* label = RectTransform::create("label", cell->transform());
          label->stretchToParent();
          auto* text = label->gameObject()->addComponent<Text>();
          text->text = "Lv " + std::to_string(g * 100 + i);
          text->fontSize = 28;
          text->alignment = TextAnchor::MiddleCenter;
        }
      }
    }
    render.renderFrame();
  }

  static GameOptions options(const ScratchFolder& in) {
    GameOptions o;
    o.headless = true;
    o.logToFile = false;
    o.dataFolder = in.path();
    return o;
  }

  ScratchFolder folder;
  Game game;
  RenderSystem& render;
  Canvas* canvas = nullptr;
};

BusyScreen& busyScreen() {
  // Made after (so destroyed before) the object model's own statics.
  static BusyScreen screen = [] {
    Log::setEchoToStderr(false);
    return BusyScreen();
  }();
  return screen;
}

void BM_HeadlessFrameOfABusyScreen(benchmark::State& state) {
  BusyScreen& screen = busyScreen();
  for (auto _ : state) screen.render.renderFrame();
  state.counters["draws"] =
      static_cast<double>(screen.render.lastDraws().screenCount() + screen.render.lastDraws().worldCount());
  state.counters["runs"] = static_cast<double>(screen.render.lastDraws().runCount());
  state.counters["rasterisations"] = static_cast<double>(screen.render.vectorTextures().rasterisations());
}
BENCHMARK(BM_HeadlessFrameOfABusyScreen)->Unit(benchmark::kMillisecond);

void BM_LayoutPassWithNothingChanged(benchmark::State& state) {
  BusyScreen& screen = busyScreen();
  for (auto _ : state) screen.canvas->updateLayout();
}
BENCHMARK(BM_LayoutPassWithNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_VectorTextureLookup(benchmark::State& state) {
  BusyScreen& screen = busyScreen();
  const SvgDocument* ball = screen.render.vectorImages().find("demo_ball");
  VectorTextureCache& cache = screen.render.vectorTextures();
  const std::size_t before = cache.rasterisations();
  float size = 100.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.texture(*ball, size, size));
    size = size > 104.0f ? 100.0f : size + 0.5f;  // a scale tween inside one size step
  }
  state.counters["new rasterisations"] = static_cast<double>(cache.rasterisations() - before);
}
BENCHMARK(BM_VectorTextureLookup);

// 200 balls' speed trails at 1080x1920 as the game draws them in flight: 60 pixels per unit, 0.56
// units wide at the ball, fading out over 0.2 s at 30 units per second, one point a frame, each
// trail bouncing off the frame's sides. `seen` scales the colours' alpha (0 leaves them wholly clear).
struct TrailSet {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  double triangles = 0;
  double pixels = 0;

  explicit TrailSet(float seen) {
    constexpr int kTrails = 200;
    constexpr float kWidth = 1080.0f;
    constexpr float kHeight = 1920.0f;
    constexpr float kStep = 30.0f;
    constexpr float kHeadWidth = 0.56f * 60.0f;
    std::uint32_t seed = 20261227u;
    const auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    std::vector<LineStrip::Point> strip;
    std::vector<SDL_Vertex> trailVertices;
    std::vector<int> trailIndices;
    for (int t = 0; t < kTrails; ++t) {
      Vector2 at{20.0f + next() * (kWidth - 40.0f), 20.0f + next() * (kHeight - 40.0f)};
      const float angle = next() * 6.2831853f;
      Vector2 step{std::cos(angle) * kStep, std::sin(angle) * kStep};
      const float phase = next();
      strip.clear();
      for (int k = 0; k < 13; ++k) {
        const float age = (static_cast<float>(k) + phase) / 12.0f;
        if (age > 1.0f) break;
        const Rgba colour{1.0f, 0.95f, 0.7f, 0.8f * (1.0f - age) * seen};
        strip.push_back({at, kHeadWidth * (1.0f - age), colour});
        at = at - step;
        if (at.x < 0.0f || at.x > kWidth) step.x = -step.x, at.x = std::clamp(at.x, 0.0f, kWidth);
        if (at.y < 0.0f || at.y > kHeight) step.y = -step.y, at.y = std::clamp(at.y, 0.0f, kHeight);
      }
      LineStrip::build(strip, false, trailVertices, trailIndices);
      const int base = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), trailVertices.begin(), trailVertices.end());
      for (const int index : trailIndices) indices.push_back(base + index);
    }
    triangles = static_cast<double>(indices.size() / 3);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const SDL_FPoint a = vertices[indices[i]].position;
      const SDL_FPoint b = vertices[indices[i + 1]].position;
      const SDL_FPoint c = vertices[indices[i + 2]].position;
      pixels += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
  }
};

void paintTrails(benchmark::State& state, float seen, bool shaded = false) {
  const auto surface = RenderSurface::create({.headless = true});
  SoftwareCanvas canvas;
  if (!surface || !canvas.begin(surface->sdl())) {
    state.SkipWithError("no 1080x1920 target");
    return;
  }
  const TrailSet trails(seen);
  for (auto _ : state) {
    if (shaded) {
      SoftwareMeshPainter::paintShaded(canvas, trails.vertices, trails.indices);
    } else {
      SoftwareMeshPainter::paint(canvas, trails.vertices, trails.indices);
    }
    benchmark::ClobberMemory();
  }
  canvas.flush(surface->sdl());
  canvas.release();
  state.counters["triangles"] = trails.triangles;
  state.counters["pixels"] = trails.pixels;
  state.counters["time_per_pixel"] = benchmark::Counter(trails.pixels, benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}

void BM_TwoHundredTrailsPainted1080x1920(benchmark::State& state) { paintTrails(state, 1.0f); }
BENCHMARK(BM_TwoHundredTrailsPainted1080x1920)->Unit(benchmark::kMicrosecond);

// The same trails with every channel stepped, as meshes of varying colour are.
void BM_TwoHundredTrailsPaintedShaded1080x1920(benchmark::State& state) { paintTrails(state, 1.0f, true); }
BENCHMARK(BM_TwoHundredTrailsPaintedShaded1080x1920)->Unit(benchmark::kMicrosecond);

// The same triangles wholly clear: what the painter spends on triangles that show nothing.
void BM_TwoHundredClearTrailsPainted1080x1920(benchmark::State& state) { paintTrails(state, 0.0f); }
BENCHMARK(BM_TwoHundredClearTrailsPainted1080x1920)->Unit(benchmark::kMicrosecond);

}  // namespace
