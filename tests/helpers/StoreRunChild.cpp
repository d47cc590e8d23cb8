// store_run_child <data folder> buy <stop>|resume: one run of the catalogue over the local store.
// "buy" buys "coins_pack_small" and stops dead, printing "stopped", at <stop>: "store-succeeded"
// (the store has the purchase, the game has not heard of it) or "before-confirm" (the game has
// granted and written it, the store has not been told it is finished); the test then kills it.
// "resume" starts again, lets the store hand over what it still holds, boots and prints
// "granted=N", "count=N" and "spend=X".

#include <unistd.h>

#include <cstdio>
#include <string>

#include "economy/catalogue/EconomyController.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/boot/BootController.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/startup/GameFlowController.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateControllerBooter.h"
#include "platform/app/Application.h"
#include "platform/app/Game.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/LocalPurchaseService.h"

using namespace carom;

namespace {

constexpr int kFrameLimit = 600;
constexpr const char* kGrantedKey = "test_granted";

bool stepUntil(Game& game, const std::function<bool()>& condition) {
  for (int i = 0; i < kFrameLimit && !condition(); ++i) game.step();
  return condition();
}

void steps(Game& game, int frames) {
  for (int i = 0; i < frames; ++i) game.step();
}

[[noreturn]] void stopDead() {
  std::printf("stopped\n");
  std::fflush(stdout);
  while (true) ::pause();
}

void grant() { GameStateController::incrementPlayerIntForKey(kGrantedKey, 1); }

// The local store, stopping the process at the chosen moment.
class StoppingStore : public PurchaseService {
 public:
  explicit StoppingStore(std::string stop) : stop_(std::move(stop)) {}
  void initialize(std::vector<StoreProductDefinition> products, std::weak_ptr<StorePurchaseListener> listener) override {
    local().initialize(std::move(products), std::move(listener));
  }
  bool isInitialized() const override { return local().isInitialized(); }
  std::optional<StoreProduct> productWithID(std::string_view storeID) const override {
    return local().productWithID(storeID);
  }
  void initiatePurchase(std::string_view storeID) override {
    local().initiatePurchase(storeID);
    if (stop_ == "store-succeeded") stopDead();
  }
  void confirmPendingPurchase(std::string_view transactionID) override {
    if (stop_ == "before-confirm") stopDead();
    local().confirmPendingPurchase(transactionID);
  }
  bool canRestoreTransactions() const override { return false; }
  void restoreTransactions(std::function<void(bool)> completion) override {
    local().restoreTransactions(std::move(completion));
  }

 private:
  static LocalPurchaseService& local() { return LocalPurchaseService::shared(); }
  std::string stop_;
};

// The reveal of a purchase granted after the boot: one grant whatever the rewards.
class CountingReveal : public ChestReveal {
 public:
  void showChestOpen(const std::vector<std::string>&, std::string_view, BoxType, std::function<void()> done) override {
    grant();
    if (done) done();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string mode = argv[2];
  Log::setEchoToStderr(false);
  GameOptions options;
  options.dataFolder = argv[1];
  Game game(options);
  StoppingStore stopping(argc > 3 ? argv[3] : "");
  PurchaseService::setCurrent(&stopping);
  CountingReveal reveal;
  SlotHandle revealSlot = ChestReveal::install(reveal);

  GameObject::create("GameStateController")->addComponent<GameStateController>();
  GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  auto* economy = GameObject::create("EconomyController")->addComponent<EconomyController>();
  GameObject* bootObject = GameObject::create("Boot");
  auto* boot = bootObject->addComponent<BootController>();
  boot->bootChain.emplace_back(GameObject::create("StateBooter")->addComponent<GameStateControllerBooter>());
  bool started = false;
  boot->gameStartEvent.addListener([&] { started = true; });
  boot->bootLoadDidComplete();
  if (!stepUntil(game, [&] { return started; })) return 3;

  economy->bootstrap();
  CommandDispatch::dispatcher().runCommand(
      "defineConsumableItem\tcoins_pack_small\t1001\t500\tna\tshop_item_coins_small\t1\t$1.99");
  bool billerBooted = false;
  NotificationServer::instance().addObserver(bootObject, EconomyController::kBillerNotification,
                                             NotificationServer::SimpleAction([&] { billerBooted = true; }));
  economy->startBiller(nullptr);
  if (!stepUntil(game, [&] { return billerBooted && economy->billerIsReady(); })) return 4;

  if (mode == "buy") {
    GameFlowController::BootstrapHasCompleted = true;
    // The shop's grant of the contents, counted.
    economy->inAppPurchase("coins_pack_small", [](const std::string&) { grant(); }, nullptr);
    stepUntil(game, [] { return false; });
    return 5;
  }
  // Whatever the store handed over at its start waits for the end of the boot.
  steps(game, 10);
  GameFlowController::BootstrapHasCompleted = true;
  NotificationServer::instance().postNotification(GameFlowController::kDidBootNotification);
  steps(game, 10);
  std::printf("granted=%d\n", GameStateController::playerIntForKey(kGrantedKey, 0));
  std::printf("count=%d\n", economy->economyItemPurchaseCount("coins_pack_small"));
  std::printf("spend=%g\n", economy->totalSpendInLocalizedPrice());
  Application::quit();
  if (!stepUntil(game, [&] { return game.finished(); })) return 6;
  return 0;
}
