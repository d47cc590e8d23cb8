#include <benchmark/benchmark.h>

#include "platform/app/Game.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

class Idle : public Component {
 protected:
  void update() override {}
};

// One headless frame with this many live components that do nothing.
void BM_HeadlessFrame(benchmark::State& state) {
  Log::setEchoToStderr(false);
  GameOptions options;
  options.logToFile = false;
  Game game(options);
  for (int i = 0; i < state.range(0); ++i) GameObject::create("idle")->addComponent<Idle>();
  game.step();
  for (auto _ : state) game.step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace carom
