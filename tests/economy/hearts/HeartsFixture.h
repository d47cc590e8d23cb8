#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "economy/analytics/EconomyAnalytics.h"
#include "economy/catalogue/DurableItemCatalogue.h"
#include "economy/hearts/LifeController.h"
#include "engine/boot/BootCompletion.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "foundation/clock/TimeController.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "tests/support/TestGame.h"

namespace carom::testing {

// Items the test defines and owns; installed while it lives.
class FakeDurables : public DurableItemCatalogue {
 public:
  SlotHandle slot{install(*this)};
  bool itemIsDefined(std::string_view id) override { return defined.contains(std::string(id)); }
  bool durableIsOwned(std::string_view id) override { return owned.contains(std::string(id)); }
  std::set<std::string> defined, owned;
};

// Keeps each out-of-hearts event as "level revision map".
class RecordingEconomyAnalytics : public EconomyAnalytics {
 public:
  SlotHandle slot{install(*this)};
  void logEventOutOfHearts(int level, std::string_view revision, std::string_view map) override {
    outOfHearts.push_back(std::to_string(level) + " " + std::string(revision) + " " + std::string(map));
  }
  void logEventItemAcquired(std::string_view id, int amount, int balance, int coinCost,
                            std::string_view source) override {
    acquired.push_back(std::string(id) + " " + std::to_string(amount) + " " + std::to_string(balance) + " " +
                       std::to_string(coinCost) + " " + std::string(source));
  }
  std::vector<std::string> outOfHearts, acquired;
};

// A headless game on quarter-second frames with a loaded state store, the game clock and the pause
// broadcaster; the hearts boot when the test says, over the configuration and "lfct" it has set.
// The clock is stepped by hand: `clock->incrementAllTimers` for play, `startAwaySimulation` for time
// away.
class HeartsTest : public ::testing::Test {
 protected:
  HeartsTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    store = GameObject::create("GameStateController")->addComponent<GameStateController>();
    store->bootstrap(BootCompletion("GameStateController", [] {}));
    GameObject::create("ApplicationPauseController")->addComponent<ApplicationPauseController>();
    clock = GameObject::create("TimeController")->addComponent<TimeController>();
  }
  ~HeartsTest() override {
    for (const std::string& key : configured)
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }

  void configure(const std::string& key, const std::string& value) {
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
    configured.push_back(key);
  }
  static void storeHearts(const std::string& text) { GameStateController::setPlayerStringForKey("lfct", text); }
  static std::string storedHearts() { return GameStateController::playerStringForKey("lfct", "missing"); }

  LifeController& bootHearts() {
    hearts = GameObject::create("LifeController")->addComponent<LifeController>();
    hearts->bootstrap();
    return *hearts;
  }
  // Lets the heart tick run (it runs every quarter second, one frame here).
  void tick() { test.step(2); }
  // Plays `seconds` on the game clock, then lets the tick see it.
  void play(float seconds) {
    clock->incrementAllTimers(seconds);
    tick();
  }

  TestGame test{0.25};
  GameStateController* store = nullptr;
  TimeController* clock = nullptr;
  LifeController* hearts = nullptr;
  std::vector<std::string> configured;
};

}  // namespace carom::testing
