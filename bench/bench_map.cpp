#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BenchGame.h"
#include "engine/boot/BootCompletion.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/difficulty/DifficultyController.h"
#include "meta/map/MapArt.h"
#include "meta/map/MapController.h"
#include "meta/map/MapSceneBuilder.h"
#include "meta/map/MapScrollInput.h"
#include "meta/map/MapSection.h"
#include "meta/map/MapSectionBuilder.h"
#include "meta/map/MapSectionTemplate.h"
#include "platform/core/Objects.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"

namespace carom {
namespace {

// The shipped map booted over the shipped levels, drawn on a 1080 x 1920 headless screen when asked.
class BootedMap {
 public:
  explicit BootedMap(bool draw) {
    if (draw) bench_.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 1080, .height = 1920});
    GameObject::create("GameStateController")->addComponent<GameStateController>()->bootstrap(BootCompletion());
    EnvironmentController::instance().addEnvironmentValueForKey("60", "max level number in release");
    GameObject* levels = GameObject::create("LevelController");
    levels->addComponent<DifficultyController>();
    catalogue = levels->addComponent<LevelController>();
    catalogue->bootstrap();
    CommandDispatch::dispatcher().splitAndExecute(Files::readText(Files::contentFolder() / "config/levels.txt").value_or(""));
    catalogue->bootstrapDidComplete();
    map = MapSceneBuilder::build(MapSectionList::shipped());
    map->bootstrap([] {});
    map->enableMap(true);
    bench_.game().step();
  }

  Game& game() { return bench_.game(); }

 private:
  BenchGame bench_;

 public:
  LevelController* catalogue = nullptr;
  MapController* map = nullptr;
};

// One frame of the map dragged 40 pixels, turning back at either end of the strip; apart so a
// profiler can count frames alone (valgrind --tool=callgrind --toggle-collect='*scrolledFrame*').
[[gnu::noinline]] void scrolledFrame(BootedMap& booted, RenderSystem* render, float& direction) {
  booted.map->scrollInput->dragBy(direction * 40.0f);
  if (render) render->requestFrame();  // headless frames are drawn only when asked for
  booted.game().step();
  const MapSection* first = booted.map->activeSections.front().get();
  const MapSection* last = booted.map->activeSections.back().get();
  if (last->sectionIndex == static_cast<int>(booted.map->sections.size())) direction = 1.0f;
  if (first->sectionIndex == 0 && first->leftEdgeX() > -500.0f) direction = -1.0f;
}

// One frame of the shown map while the player drags across the strip, there and back: streaming and
// the frame's passes, with the software draw of the whole screen when the argument is 1.
void BM_MapFrameWhileScrolling(benchmark::State& state) {
  BootedMap booted(state.range(0) != 0);
  RenderSystem* render = RenderSystem::current();
  // The map as it opens is drawn untimed: its first picture is the screen's opening, not a scroll.
  if (render) render->renderFrame();
  const std::size_t before = render ? render->vectorTextures().rasterisations() : 0;
  float direction = -1.0f;
  for (auto _ : state) scrolledFrame(booted, render, direction);
  if (render) {
    state.counters["draws"] = static_cast<double>(render->lastDraws().screenCount() + render->lastDraws().worldCount());
    state.counters["new rasterisations"] = static_cast<double>(render->vectorTextures().rasterisations() - before);
  }
}
BENCHMARK(BM_MapFrameWhileScrolling)->ArgName("draw")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The drawn frames counted out, the first 300 of a scroll from the map's opening, so a profiler's
// total over scrolledFrame's calls is one figure a frame whatever the machine's speed.
BENCHMARK(BM_MapFrameWhileScrolling)
    ->Name("BM_MapFrameWhileScrolling/frames:300")
    ->ArgName("draw")
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// A neighbour section brought back from the pool: it leaves the view, then a drag step returns it.
void BM_SectionFromThePool(benchmark::State& state) {
  BootedMap booted(false);
  MapController& map = *booted.map;
  MapScrollInput& input = *map.scrollInput;
  const float width = map.activeSections.front()->rightEdgeX() - map.activeSections.front()->leftEdgeX();
  for (auto _ : state) {
    state.PauseTiming();
    // Far enough right that the section right of the view is pooled.
    while (map.activeSections.back()->sectionIndex > 1) input.dragBy(width * 0.25f);
    state.ResumeTiming();
    while (map.activeSections.back()->sectionIndex < 2) input.dragBy(-width * 0.25f);
  }
}
BENCHMARK(BM_SectionFromThePool)->Unit(benchmark::kMillisecond);

// A section the pool does not hold: its file read and checked and its objects built (the art is
// rasterised when it is first drawn).
void BM_SectionFromItsContentFile(benchmark::State& state) {
  BootedMap booted(false);
  MapArt art;
  MapSectionBuilder builder(art);
  const AssetProxy& proxy = booted.map->sections[3].theSection;
  for (auto _ : state) {
    const auto loaded = proxy.LoadAsset<MapSectionTemplate>(true);
    MapSection* section = builder.build(*loaded->record, booted.map->mapScrollParent.get());
    destroyImmediate(section->gameObject());
  }
}
BENCHMARK(BM_SectionFromItsContentFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace carom
