/*
 * Plays one map event from the events list to its final chest, one step per call. The first call
 * clears event state, sets the player's level and forces the event active; later calls open the
 * event from the list, and on its map chooseLevel either collects the chest, ends the test or
 * presses the next level. playStep handles the screens of a level, and recover heads back to the
 * map from unknown ones. A shared count of map tries limits how long the test can stay stuck.
 */
#include "devtools/screentests/AutotestPlayHighestMapEventLevel.h"

#include <fmt/format.h>

#include <algorithm>

#include "devtools/script/AutotestGetBackToMap.h"
#include "devtools/script/AutotestScriptController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelController.h"
#include "meta/events/EventTypes.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapController.h"
#include "meta/narrative/NarrativeChestHolder.h"
#include "meta/narrative/NarrativeController.h"
#include "platform/core/Objects.h"

namespace carom {
namespace {

using Runner = AutotestScriptController;
using namespace ScreenTestSteps;

constexpr int kEventTestCoins = 500;
constexpr float kEventStepSeconds = 2.0f;

// The main map and an event's map both answer to mapPanel, so the current event has to tell them
// apart.
bool playingAMapEvent() {
  const EventsController* events = findObjectOfType<EventsController>();
  return events != nullptr && events->currentEvent != nullptr && events->currentEvent->eventType == TimedEventType::map;
}

}  // namespace

AutotestPlayHighestMapEventLevel::AutotestPlayHighestMapEventLevel(const std::string& eventId) : eventId_(eventId) {
  if (const EventsController* events = findObjectOfType<EventsController>())
    theEvent_ = events->timedEventMetaWithId(eventId);
  // Without event data the last level is 0; setState then finds no event to play and ends the
  // test.
  levelToEnd_ = theEvent_ ? theEvent_->maxLevel : 0;
}

void AutotestPlayHighestMapEventLevel::resetTest() {
  testComplete_ = stateHasBeenSet_ = chestDidCollect_ = false;
  // This fills the bag but leaves the number to pick alone; chooseLevel draws that number and
  // refills the bag with unlocked boosts before each level press.
  boosts_.fillWithEveryBoost();
}

std::string AutotestPlayHighestMapEventLevel::testStatus() {
  return fmt::format("L{} Try:{}", thisLevel_, triesThisLevel_);
}

std::optional<double> AutotestPlayHighestMapEventLevel::timeLimit() const {
  // A last level of 20 allows 12000 seconds; an unknown one still gets 600, enough for the setup
  // step to report its failure.
  return kSecondsPerLevel * std::max(1, levelToEnd_);
}

void AutotestPlayHighestMapEventLevel::setState() {
  if (EventsController* events = findObjectOfType<EventsController>()) {
    events->unloadActiveEvent();
    events->clearEventState();
  }
  const int unlock = EnvironmentController::instance().intForKey("unlock map events at level", 0);
  // One above the configured level: a setting of 12 puts the player at level 13.
  Runner::setTheStateToLevel(unlock + 1, kEventTestCoins);
  EventsController::forceEventActive(eventId_);
  mapTries_ = kMapTries;
  // Outside a developer build the schedule decides; an event that is not on cannot be played.
  if (theEvent_ && theEvent_->isEventAvailableToPlay()) return;
  gotLost(fmt::format("[{}] the event {} cannot be played now", kName, eventId_));
  testComplete_ = true;
}

void AutotestPlayHighestMapEventLevel::processNextStep() {
  if (!stateHasBeenSet_) {
    // Set before the call so that the setup runs once per reset, even when it ends in failure.
    stateHasBeenSet_ = true;
    setState();
    return;
  }
  if (Runner::tryActionOnPanel("EventsListPanel", "[PlayEventButton_" + eventId_ + "]", kEventStepSeconds)) return;
  if (Runner::isOnRightPanel("mapPanel")) {
    if (playingAMapEvent()) {
      // Refilled on the event's map only. On the main map the count keeps falling while the events
      // button cannot be pressed, so the fifth failed try ends the test.
      mapTries_ = kMapTries;
      chooseLevel();
      return;
    }
    if (Runner::tryActionOnPanel("MapPanel", "[Events]", kEventStepSeconds)) return;
    // The bottom bar offers the events only once the network time is in.
    if (--mapTries_ <= 0) {
      gotLost(fmt::format("[{}] trying to play event {}, got lost in the UI panel:{}", kName, eventId_,
                          Runner::currentPanelName()));
      testComplete_ = true;
    }
    return;
  }
  if (playStep()) return;
  recover();
}

bool AutotestPlayHighestMapEventLevel::playStep() {
  // Boosts have to be picked before passLevelScreens gets its turn, since its first action is Play
  // on this panel.
  if (Runner::isOnRightPanel("LevelDetailPanel") && boosts_.wantsMore()) {
    boosts_.chooseBoost("LevelDetailPanel");
    return true;
  }
  return tryOn("GameSuccessPanel", "[Continue]") || passLevelScreens(chestWait_);
}

void AutotestPlayHighestMapEventLevel::recover() {
  if (AutotestGetBackToMap::getBackToMap(kName)) return;
  if (--mapTries_ > 0) return;
  gotLost(fmt::format("[{}] trying to play level {}, got lost in the UI panel:{}", kName, highLevel_,
                      Runner::currentPanelName()));
  testComplete_ = true;
}

bool AutotestPlayHighestMapEventLevel::collectFinalChest() {
  LevelController* levels = findObjectOfType<LevelController>();
  // Having the last level unlocked is not enough, because it may still be unplayed; its star has
  // to be there as well.
  if (highLevel_ != levelToEnd_ || levels == nullptr || !levels->starForLevel(highLevel_, eventId_, 1)) return false;
  if (Runner::tryActionOnPanel("MapPanel", "MapChest-[" + std::to_string(highLevel_) + "]", kEventStepSeconds)) {
    KDebug::LogWhite("did press chest button");
    chestDidCollect_ = true;
    return true;
  }
  // When the chest cannot be pressed, a narrative already seen counts as collected. Otherwise the
  // result is false and chooseLevel carries on with the level button.
  NarrativeController* narratives = findObjectOfType<NarrativeController>();
  const NarrativeChestHolder* chest = narratives ? narratives->mapChestForLevel(highLevel_, eventId_) : nullptr;
  if (chest == nullptr || !chest->narrativeHasBeenSeen()) return false;
  chestDidCollect_ = true;
  return true;
}

void AutotestPlayHighestMapEventLevel::chooseLevel() {
  // Completion waits for the next step on the event's map, which leaves playStep time to go
  // through the screens the chest opens.
  if (chestDidCollect_) {
    testComplete_ = true;
    return;
  }
  LevelController* levels = findObjectOfType<LevelController>();
  MapController* map = findObjectOfType<MapController>();
  if (levels == nullptr || map == nullptr) return;
  highLevel_ = levels->highestLevelUnlocked(eventId_);
  KDebug::LogWhite(fmt::format("level:{} end:{}", highLevel_, levelToEnd_));
  // Has to precede the level button: with the last level won and the chest open to collect,
  // pressing the button would start that level again.
  if (collectFinalChest()) return;
  if (levelToEnd_ > 0 && levelToEnd_ < highLevel_) {
    testComplete_ = true;
    return;
  }
  if (map->buttonForHighestUnlockedLevel() == nullptr) {
    map->scrollToLevelIndex(highLevel_, false, false);
    return;
  }
  if (waitTurns_ > 0) {
    --waitTurns_;
    return;
  }
  waitTurns_ = kScreenWaits;
  boosts_.fillWithUnlockedBoosts();
  if (Runner::tryActionOnPanel("MapPanel", LevelButton::objectName(highLevel_), kEventStepSeconds)) {
    if (highLevel_ != thisLevel_) {
      triesThisLevel_ = 0;
      thisLevel_ = highLevel_;
    }
    return;
  }
  gotLost(fmt::format("[{}] trying to play level {}, but cant seem to press the button!", kName, highLevel_));
  testComplete_ = true;
}

}  // namespace carom
