/*
 * Runs a loop driven by notifications: the end of the boot starts a level through the director,
 * and each level's end picks the next number, waits, cleans up and starts again. The level number
 * is the state carried from one round to the next.
 */
#include "app/LevelFlow.h"

#include <algorithm>
#include <string>

#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/startup/GameFlowController.h"
#include "levels/catalogue/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "playfield/director/PlaytimeOverseer.h"

namespace carom {
namespace {

constexpr const char* kMainMap = "main";
// Must hold each name awake subscribes to, as onDestroy removes just these and the callbacks
// capture this.
constexpr const char* kObserved[] = {GameFlowController::kDidBootNotification, "LevelDidEnd"};

}  // namespace

void LevelFlow::awake() {
  auto& bus = NotificationServer::instance();
  bus.addObserver(gameObject(), GameFlowController::kDidBootNotification, NotificationServer::SimpleAction([this] {
                    LevelController* catalogue = LevelController::instance();
                    playLevel(catalogue ? catalogue->highestLevelUnlocked(kMainMap) : 1);
                  }));
  bus.addObserver(gameObject(), "LevelDidEnd", NotificationServer::SimpleAction([this] { levelDidEnd(); }));
}

void LevelFlow::onDestroy() {
  for (const char* name : kObserved) NotificationServer::instance().removeObserver(gameObject(), name);
}

void LevelFlow::levelDidEnd() {
  // A loss, or no director, keeps this number. After winning level 7, 8 follows if the catalogue
  // has unlocked it; if 7 is still the highest, 7 is played again.
  int next = levelNumber_;
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director != nullptr && director->lastLevelWon()) {
    LevelController* catalogue = LevelController::instance();
    next = catalogue ? std::min(levelNumber_ + 1, catalogue->highestLevelUnlocked(kMainMap)) : levelNumber_ + 1;
  }
  // The choice is made before the pause, but the director is looked up afresh after it. The old
  // level is cleaned up before the next one starts.
  AnimationHelper::playAfterDelay(this, pauseBetweenLevels, [this, next] {
    if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->cleanUpAfterLevelClose();
    playLevel(next);
  });
}

void LevelFlow::playLevel(int number) {
  levelNumber_ = std::max(1, number);
  Log::info(std::string(kLog) + "Next level " + std::to_string(levelNumber_));
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director == nullptr) return;
  // The start depends on the director accepting the clear; otherwise nothing starts, though
  // levelNumber_ has already changed.
  if (director->gameShouldClear(levelNumber_, "", kMainMap)) director->gameShouldStart();
}

}  // namespace carom
