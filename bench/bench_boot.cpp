#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameScenes.h"
#include "app/GameSystems.h"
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
    std::string folder = (std::filesystem::temp_directory_path() / "carom-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
      state.SkipWithError("no temporary folder");
      break;
    }
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, BuildTimeFlagLoader::kDidBootKey);
    state.ResumeTiming();
    {
      GameOptions options;
      options.headless = true;
      options.logToFile = false;
      options.dataFolder = folder;
      Game game(options);
      Presentation::install(game);
      installGameSystems(game);
      registerGameScenes();
      SceneManager::loadScene(0);
      frames = 0;
      while (!GameFlowController::BootstrapHasCompleted && frames < 600) {
        game.step();
        ++frames;
      }
      state.PauseTiming();
    }
    Preferences::discardDevice();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessBootToFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace carom
