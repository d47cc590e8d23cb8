/*
 * Times a headless game's boot from scene 0 until the game flow reports its bootstrap complete,
 * over five passes. Each pass gets its own scratch data folder and a cleared boot flag, both
 * prepared with the timer paused. The game lives in an inner scope so that it is destroyed, still
 * off the clock, before the preferences are discarded and its folder is removed.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameScenes.h"
#include "app/GameSystems.h"
#include "tests/support/ScratchFolder.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/startup/BuildTimeFlagLoader.h"
#include "foundation/startup/GameFlowController.h"
#include "platform/app/Game.h"
#include "platform/device/Preferences.h"
#include "platform/log/Log.h"
#include "platform/render/Presentation.h"
#include "platform/scene/SceneManager.h"

namespace carom {
namespace {

// A fresh headless game, as main builds it, from the start-up scene to the first screen; the
// counter "frames" is the number of frames the boot took.
void BM_HeadlessBootToFirstScreen(benchmark::State& state) {
  Log::setEchoToStderr(false);
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<ScratchFolder> folder(std::in_place);
    if (folder->path().empty()) {
      state.SkipWithError("no temporary folder");
      break;
    }
    // The environment is a process-wide singleton that outlives each pass's game, so the flag from
    // the previous boot is overwritten here.
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, BuildTimeFlagLoader::kDidBootKey);
    state.ResumeTiming();
    {
      GameOptions options;
      options.headless = true;
      options.logToFile = false;
      options.dataFolder = folder->path();
      Game game(options);
      Presentation::install(game);
      installGameSystems(game);
      registerGameScenes();
      SceneManager::loadScene(0);
      frames = 0;
      // At most 600 frames are stepped, so a stalled boot still ends the pass.
      while (!GameFlowController::BootstrapHasCompleted && frames < 600) {
        game.step();
        ++frames;
      }
      state.PauseTiming();
    }
    Preferences::discardDevice();
    folder.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessBootToFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace carom
