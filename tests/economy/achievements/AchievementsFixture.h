#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "economy/achievements/AchievementController.h"
#include "economy/achievements/AchievementHandler.h"
#include "economy/achievements/AchievementHandlerTemplates.h"
#include "economy/achievements/AchievementPlatform.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/boot/BootCompletion.h"
#include "engine/commands/Command.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "tests/support/TestGame.h"

namespace carom::testing {

// Keeps every reveal asked for as "source: reward reward ...".
class AchievementRevealRecorder : public ChestReveal {
 public:
  SlotHandle slot{install(*this)};
  void showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType box,
                     std::function<void()>) override {
    std::string line = std::string(source) + (box == BoxType::standard ? "" : " (not standard)") + ":";
    for (const std::string& reward : rewards) line += " " + reward;
    reveals.push_back(line);
  }
  std::vector<std::string> reveals;
};

// A platform service with a signed-in user that records each report as "id progress" and answers
// at once with `answer`.
class SignedInAchievementPlatform : public AchievementPlatform {
 public:
  SlotHandle slot{install(*this)};
  bool userIsAuthenticated() override { return signedIn; }
  void reportProgress(const std::string& id, float progress, Done done) override {
    reports.push_back(id + " " + std::to_string(static_cast<int>(progress)));
    if (done) done(answer);
  }
  bool signedIn = true;
  bool answer = true;
  std::vector<std::string> reports;
};

// A headless game with a booted state store and the pause broadcaster, an achievement controller
// holding the shipped handler templates, and a watcher that records the achievement posts in order
// as "AchievementDidComplete id".
class AchievementsTest : public ::testing::Test {
 protected:
  AchievementsTest() {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    bootStore();
    watcher = GameObject::create("Watcher");
    for (const char* name :
         {AchievementController::kDidCompleteNotification, AchievementController::kWasCollectedNotification}) {
      NotificationServer::instance().addObserver(
          watcher, name, NotificationServer::Action([this, name](const std::any& payload) {
            AchievementHandler* const* handler = NotificationServer::payloadAs<AchievementHandler*>(payload, "test");
            posts.push_back(std::string(name) + " " + (handler ? (*handler)->achievementID() : std::string("?")));
          }));
    }
  }
  ~AchievementsTest() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  void bootStore() {
    store = GameObject::create("GameStateController")->addComponent<GameStateController>();
    store->bootstrap(BootCompletion("GameStateController", [] {}));
    GameObject::create("ApplicationPauseController")->addComponent<ApplicationPauseController>();
  }

  // A controller with the shipped templates, booted over the lines (TAB-separated fields).
  AchievementController& boot(const std::vector<std::string>& lines) {
    controller = GameObject::create("AchievementController")->addComponent<AchievementController>();
    AchievementHandlerTemplates::addTo(*controller);
    controller->bootstrap();
    for (const std::string& line : lines) controller->defineAchievement(Command(line, true, true, true));
    controller->bootstrapDidComplete();
    return *controller;
  }

  // The controller goes as at a quit; the state store keeps what it saved.
  void dropController() {
    if (controller != nullptr) destroyImmediate(controller->gameObject());
    controller = nullptr;
  }

  // "defineAchievement" with the given id, behaviour key, goal, reward and chain link.
  static std::string line(const std::string& id, const std::string& key, int goal,
                          const std::string& reward = "coins:10", const std::string& next = "none",
                          int chainNumber = 1) {
    return "defineAchievement\t" + id + "\tTitle\tach_flavor_blocks\tBreak <1> blocks\tach_badge_blocks\t" + key +
           "\t" + std::to_string(goal) + "\t" + reward + "\t" + next + "\t" + std::to_string(chainNumber) +
           "\t3\tGpgs_" + id + "\tSteam_" + id;
  }

  AchievementHandler* handler(const std::string& id) const {
    return controller ? controller->handlerWithID(id) : nullptr;
  }

  static void post(const char* name, const std::any& payload = {}) {
    NotificationServer::instance().postNotification(name, payload);
  }

  TestGame test;
  GameStateController* store = nullptr;
  AchievementController* controller = nullptr;
  GameObject* watcher = nullptr;
  std::vector<std::string> posts;
  AchievementRevealRecorder reveal;
};

}  // namespace carom::testing
