#include <benchmark/benchmark.h>

#include <any>
#include <string>

#include "bench/support/BenchGame.h"
#include "economy/achievements/AchievementController.h"
#include "economy/achievements/AchievementHandler.h"
#include "economy/achievements/AchievementHandlerTemplates.h"
#include "engine/boot/BootCompletion.h"
#include "engine/commands/Command.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "tests/support/board/ModelBlock.h"

namespace carom {
namespace {

// Every shipped handler kind counting at once, as in a level: the block-counting kinds among them
// see each destroyed block.
class CountingAchievements {
 public:
  CountingAchievements() {
    GameObject::create("GameStateController")->addComponent<GameStateController>()->bootstrap(BootCompletion());
    GameObject::create("ApplicationPauseController")->addComponent<ApplicationPauseController>();
    auto* controller = GameObject::create("AchievementController")->addComponent<AchievementController>();
    AchievementHandlerTemplates::addTo(*controller);
    controller->bootstrap();
    int n = 0;
    for (const Ref<AchievementHandler>& prefab : controller->handlerPrefabs) {
      const std::string id = "bench_" + std::to_string(n++);
      controller->defineAchievement(Command("defineAchievement\t" + id + "\tTitle\tflavor\tDescription\ticon\t" +
                                                prefab->behaviourKey() + "\t100000000\tcoins:1\tnone\t1\t1\tg\ts",
                                            true, true, true));
    }
    controller->bootstrapDidComplete();
    block.type = BlockType::giftCrate;
  }

  testing::ModelBlock block;

 private:
  BenchGame game_;
};

// One destroyed block as the director posts it: three handlers count it, each reporting its progress
// and rewriting its saved list.
void BM_BlockWasDestroyedWithEveryKindCounting(benchmark::State& state) {
  CountingAchievements achievements;
  const std::any payload(static_cast<PooledBlock*>(&achievements.block));
  NotificationServer& bus = NotificationServer::instance();
  for (auto _ : state) bus.postNotification("BlockWasDestroyed", payload);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlockWasDestroyedWithEveryKindCounting);

}  // namespace
}  // namespace carom
