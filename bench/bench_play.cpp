// Play as the test bot's soak loop plays it: the shipped game booted headless in a data folder on
// disk (the temporary folder: point TMPDIR at a real disk), then seconds of play (throws, saves,
// levels won or lost), each frame's main-thread wall time taken. A frame over 16.7 ms is one a
// 60 Hz display would have missed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/support/BenchGame.h"
#include "bench/support/ShippedGame.h"
#include "devtools/bot/AutotestController.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/random/KuldraRandom.h"
#include "foundation/startup/GameFlowController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"

namespace carom {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kBootFrameLimit = 60 * kFramesPerSecond;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

void BM_SoakPlayFrames(benchmark::State& state) {
  for (auto _ : state) {
    KuldraRandom::seedUnseeded(20261228);
    BenchGame bench({"-soak", "YES", "-betterAim", "YES"});
    Game& game = bench.game();
    loadShippedGame(game);
    for (int frame = 0; frame < kBootFrameLimit && !GameFlowController::BootstrapHasCompleted; ++frame) game.step();
    AutotestController* bot = findObjectOfType<AutotestController>();
    if (!GameFlowController::BootstrapHasCompleted || bot == nullptr) {
      state.SkipWithError("the game never finished booting into the bot");
      return;
    }
    // A game in real time boots for a second and more, and its sounds are made on their worker by
    // then; a headless boot is over in a tenth of that.
    if (AudioSystem* audio = AudioSystem::current()) audio->sounds().waitForRendering();
    bot->tryStart();
    int levelsEnded = 0;
    int saves = 0;
    GameObject* listener = GameObject::create("bench listener");
    NotificationServer& notifications = NotificationServer::instance();
    notifications.addObserver(listener, "LevelDidEnd", NotificationServer::SimpleAction([&levelsEnded] { ++levelsEnded; }));
    notifications.addObserver(listener, "GameStateDidSave", NotificationServer::SimpleAction([&saves] { ++saves; }));

    double longestMs = 0.0;
    double longestSavingMs = 0.0;
    double totalMs = 0.0;
    int overBudget = 0;
    const long frames = state.range(0) * kFramesPerSecond;
    for (long frame = 0; frame < frames && !game.finished(); ++frame) {
      const int savesBefore = saves;
      const auto began = std::chrono::steady_clock::now();
      game.step();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
      longestMs = std::max(longestMs, ms);
      if (saves != savesBefore) longestSavingMs = std::max(longestSavingMs, ms);
      totalMs += ms;
      if (ms > kFrameBudgetMs) ++overBudget;
    }
    state.SetIterationTime(totalMs / 1000.0);
    state.counters["longest_frame_ms"] = longestMs;
    // The longest of the frames that saved the game: what a save costs the main thread.
    state.counters["longest_saving_frame_ms"] = longestSavingMs;
    state.counters["frames_over_16_7ms"] = overBudget;
    state.counters["levels_ended"] = levelsEnded;
    state.counters["saves"] = saves;
  }
}
// The argument: seconds of play. A minute, and six, which the bot needs to end its first levels.
BENCHMARK(BM_SoakPlayFrames)->Arg(60)->Arg(360)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace carom
