#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/PurchaseFollowUps.h"
#include "economy/rewards/ChestReveal.h"
#include "economy/store/StoreIAPWrapper.h"
#include "engine/boot/BootCompletion.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/startup/GameFlowController.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/services/LocalPurchaseService.h"
#include "tests/support/TestGame.h"

namespace carom::testing {

// Counts what a success tells the neighbours; installed while it lives.
class RecordingFollowUps : public PurchaseFollowUps {
 public:
  SlotHandle slot{install(*this)};
  void playerBecameBuyer() override { ++buyer; }
  void specialOfferWasViewed() override { ++offerViewed; }
  int buyer = 0;
  int offerViewed = 0;
};

// Keeps each reveal as its source and rewards; installed while it lives.
class RecordingReveal : public ChestReveal {
 public:
  SlotHandle slot{install(*this)};
  void showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType,
                     std::function<void()> completion) override {
    std::string shown(source);
    for (const std::string& reward : rewards) shown += " " + reward;
    reveals.push_back(shown);
    if (completion) completion();
  }
  std::vector<std::string> reveals;
};

// A headless game with a loaded state store, the frame scheduler and the catalogue over the local
// store in a fresh data folder, with the game marked booted. Items come from catalogue lines the
// test runs; the biller starts when the test says.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    store = GameObject::create("GameStateController")->addComponent<GameStateController>();
    store->bootstrap(BootCompletion("GameStateController", [] {}));
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    LocalPurchaseService& local = LocalPurchaseService::shared();
    local.reset();
    local.setFolder(test.dataFolder() / "store");
    EconomyController::setBiller(nullptr);
    GameFlowController::BootstrapHasCompleted = true;
  }
  ~StoreTest() override {
    for (const std::string& key : configured)
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    EconomyController::setBiller(nullptr);
    LocalPurchaseService::shared().reset();
    LocalPurchaseService::shared().setFailures(false, false);
    LocalPurchaseService::shared().setFolder({});
    GameFlowController::BootstrapHasCompleted = false;
    MainThreadQueue::clear();
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }

  void configure(const std::string& key, const std::string& value) {
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
    configured.push_back(key);
  }
  static void run(const std::string& line) { CommandDispatch::dispatcher().runCommand(line); }

  // The catalogue with a few store items, a free item and a durable.
  EconomyController& bootEconomy() {
    economy = GameObject::create("EconomyController")->addComponent<EconomyController>();
    economy->bootstrap();
    run("defineConsumableItem\tcoins_pack_small\t1001\t500\tna\tshop_item_coins_small\t1\t$1.99\tna\tna\ttrue\ttrue"
        "\tfalse\tfalse\t2\tcoins_small\tna\t10\tna\t10");
    run("defineConsumableItem\tstarter_bundle\t1010\t1000\tbomb:3 freeze:2\tshop_item_starter\t2\t$2.99");
    run("defineConsumableItem\tfree_gift\t1090\t50\tmallet:1\tshop_item_free\t0\tfree");
    run("defineDurableItem\twumble_no_ads\t1050\t0\tna\tshop_item_no_ads\t2\t$3.99");
    return *economy;
  }
  // Starts the biller and lets the store answer.
  bool startStore() {
    bool booted = false;
    NotificationServer::instance().addObserver(economy->gameObject(), EconomyController::kBillerNotification,
                                               NotificationServer::SimpleAction([&booted] { booted = true; }));
    economy->startBiller(nullptr);
    const bool answered = test.stepUntil([&] { return booted; }, 20);
    NotificationServer::instance().removeObserver(economy->gameObject(), EconomyController::kBillerNotification);
    return answered;
  }

  TestGame test{0.25};
  GameStateController* store = nullptr;
  EconomyController* economy = nullptr;
  RecordingFollowUps followUps;
  RecordingReveal reveal;
  std::vector<std::string> configured;
};

}  // namespace carom::testing
