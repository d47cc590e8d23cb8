/*
 * Measures the cost of a whole game step while many looping animators play at once. Each animator
 * sits on an object of its own with five tracks whose only work is to store the time they are
 * given.
 */
#include <benchmark/benchmark.h>

#include "platform/app/Game.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "ui/animation/SimpleAnimation.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

class ValueTrack : public SimpleAnimation {
 public:
  float value = 0.0f;
  void moveToTime(float time) override { value = time; }
};

// One headless frame with this many looping tween drivers of five tracks each.
void BM_PlayingDrivers(benchmark::State& state) {
  Log::setEchoToStderr(false);
  GameOptions options;
  options.logToFile = false;
  Game game(options);
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* object = GameObject::create("tween");
    auto* driver = object->addComponent<SimpleAnimator>();
    for (int t = 0; t < 5; ++t) object->addComponent<ValueTrack>();
    driver->loops = true;
    driver->playForward();
  }
  // Steps once untimed, so the new objects' first-frame work stays out of the measurement.
  game.step();
  for (auto _ : state) game.step();
  // Counts drivers, not tracks: at 500 drivers an iteration adds 500 items, though 2500 tracks
  // exist.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlayingDrivers)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace carom
