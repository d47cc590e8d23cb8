/*
 * Decides when the heroes journey is offered and when it is open, and keeps the ids of worlds
 * whose prize was claimed. The claimed list is read back by boostrap, and claiming or clearing
 * writes it out again at once. The callout flag is stored apart from that list, as a player bool,
 * and asking whether the journey is open can clear it.
 */
#include "meta/heroes/HeroesJourneyController.h"

#include <algorithm>
#include <any>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateList.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/WorldMeta.h"
#include "meta/heroes/HeroesJourneyScreensBuilder.h"
#include "meta/map/MapController.h"
#include "meta/map/MapSection.h"
#include "platform/core/GameObject.h"

namespace carom {
namespace {

constexpr const char* kMainMap = "main";

}  // namespace

void HeroesJourneyController::awake() {
  SingletonComponent<HeroesJourneyController>::awake();
  comingSoonObserver_ = NotificationServer::instance().subscribe(
      gameObject(), MapController::kComingSoonDidSpawn, NotificationServer::Action([](const std::any& payload) {
        // The pointer form of any_cast gives null for a payload of another type, so such a
        // notification adds no tab.
        const auto* section = std::any_cast<Ref<MapSection>>(&payload);
        if (MapSection* spawned = section ? section->get() : nullptr)
          HeroesJourneyScreensBuilder::addMapTab(*spawned->gameObject());
      }));
}

void HeroesJourneyController::boostrap() {
  isPlayingFromHeroesJourney = false;
  loadState();
}

void HeroesJourneyController::loadState() {
  GameStateList list(kStateKey);
  worldPrizesClaimed = list.nextStringList();
}

void HeroesJourneyController::saveState() {
  // loadState takes the first string list it finds, so anything added here must be pushed and read
  // in the same order.
  GameStateList list(kStateKey);
  list.reset();
  list.pushListState(worldPrizesClaimed);
  list.save(false);
}

bool HeroesJourneyController::isFeatureEnabled() {
  LevelController* levels = LevelController::instance();
  if (levels == nullptr) return false;
  EnvironmentController& config = EnvironmentController::instance();
  // With no config value the threshold is 100 and the switch is off. At threshold 100, level 99
  // completed is not enough and level 100 is.
  const int after = config.intForKey("show heroes journey button after level", 100);
  const bool switchedOn =
      config.boolForKey(developmentBuild ? "enable heroes journey in dev" : "enable heroes journey in release", false);
  return switchedOn && levels->highestLevelCompleted() >= after;
}

bool HeroesJourneyController::isHeroesJourneyOpen() {
  if (!isFeatureEnabled()) return false;
  LevelController* levels = LevelController::instance();
  if (levels->highestLevelCompleted() >= levels->highestAvailableLevel(kMainMap)) return true;
  // Reaching this line means new levels may have come out: with 200 completed and 220 available
  // the flag is dropped, so the callout is due again after level 220.
  GameStateController::setPlayerBoolForKey(kCalloutFlagKey, false);
  return false;
}

bool HeroesJourneyController::hasCalledOutHeroesJourney() {
  return GameStateController::playerBoolForKey(kCalloutFlagKey, false);
}

void HeroesJourneyController::modeCalloutHasBeenViewed() {
  GameStateController::setPlayerBoolForKey(kCalloutFlagKey, true);
}

bool HeroesJourneyController::hasClaimedPrize(const WorldMeta& theWorld) const {
  LevelController* levels = LevelController::instance();
  // The stored id alone is not enough: the world must also hold all its stars at the time of
  // asking.
  return levels && levels->hasAllStarsInWorld(&theWorld) &&
         std::find(worldPrizesClaimed.begin(), worldPrizesClaimed.end(), theWorld.worldID) != worldPrizesClaimed.end();
}

void HeroesJourneyController::claimWorldCompletePrize(const WorldMeta& theWorld) {
  worldPrizesClaimed.push_back(theWorld.worldID);
  saveState();
}

void HeroesJourneyController::startPlayingLevelFromHeroesJourney(int) { isPlayingFromHeroesJourney = true; }

void HeroesJourneyController::stopPlayingFromHeroesJourney() { isPlayingFromHeroesJourney = false; }

void HeroesJourneyController::clearState() {
  GameStateController::removePlayerKey(kCalloutFlagKey);
  worldPrizesClaimed.clear();
  saveState();
}

}  // namespace carom
