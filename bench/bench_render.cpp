#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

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
#include "platform/render/RenderSystem.h"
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

}  // namespace
