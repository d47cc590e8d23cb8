#include "meta/mapscreen/MapScreenServices.h"

#include <utility>

#include "economy/starchest/StarChestDisplay.h"
#include "meta/map/MapAvatar.h"
#include "meta/mapscreen/LevelDetailContext.h"
#include "meta/mapscreen/MapLessons.h"
#include "playfield/powerups/PowerupController.h"
#include "services/adverts/Adverts.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// Opened by name: its recipe stands with the screens above the map.
constexpr const char* kLastLifeAdPanel = "LastLifeAdPanel";

}  // namespace

bool MapScreenServices::canShowEventModeUnlockingSoonCallout() {
  neutral();
  return false;
}

void MapScreenServices::showIntroUnlockSoon() { neutral(); }

bool MapScreenServices::canShowEventModeNowActiveCallout() {
  neutral();
  return false;
}

void MapScreenServices::showIntroNowUnlocked() { neutral(); }

void MapScreenServices::teachEvents() { MapLessons::current().teachEvents(); }

bool MapScreenServices::tryLevelPatternDrop(int) {
  neutral();
  return false;
}

void MapScreenServices::showPatternUnlockPanel() { neutral(); }

void MapScreenServices::teachCrafting() { MapLessons::current().teachCrafting(); }

void MapScreenServices::teachStarChest() { MapLessons::current().teachStarChest(); }

bool MapScreenServices::canSpecialEventCalloutBeShown() {
  neutral();
  return false;
}

void MapScreenServices::showEventCallout() { neutral(); }

void MapScreenServices::showPatternLastChance() { neutral(); }

void MapScreenServices::showPatternToPurchase(bool) { neutral(); }

bool MapScreenServices::hasPatternToUnlock() {
  neutral();
  return false;
}

void MapScreenServices::showPatternUnlock() { neutral(); }

void MapScreenServices::showTimedOfferToPurchase(const ScheduledIAPOffer&) { neutral(); }

bool MapScreenServices::shouldShowOfferPanel() {
  neutral();
  return false;
}

void MapScreenServices::showOffer() { neutral(); }

bool MapScreenServices::canShowFreeGiftInUI() {
  neutral();
  return false;
}

bool MapScreenServices::isFreeGiftFeatureEnabled() {
  neutral();
  return false;
}

bool MapScreenServices::isShowingSpecialWumbleBallOffer() {
  neutral();
  return false;
}

bool MapScreenServices::isTodaysCalendarEventItemActive() {
  neutral();
  return false;
}

bool MapScreenServices::shouldShowOfferCallout() {
  neutral();
  return false;
}

bool MapScreenServices::isVideoAdAvailable() { return Adverts::current().isVideoAdAvailable(); }

bool MapScreenServices::adPlacementIsAvailable(const std::string& placement) {
  return Adverts::current().adPlacementIsAvailable(placement);
}

// The callback is moved into the chest display when one is shown, and from then on reporting is
// the display's job; the early return keeps the emptied callback from being used below. Without a
// display the answer false comes at once, before this function returns, so a caller that waits for
// the report can go on. An empty callback is tolerated on that path.
void MapScreenServices::awardStarsIfAppropriate(int levelNumber, std::function<void(bool)> done) {
  if (StarChestDisplay* chest = StarChestDisplay::shown()) {
    chest->AwardStarsIfAppropriate(levelNumber, std::move(done));
    return;
  }
  neutral();
  if (done) done(false);
}

void MapScreenServices::updateStarChestToCurrent() {
  if (StarChestDisplay* chest = StarChestDisplay::shown()) {
    chest->updateDisplayToCurrent();
    return;
  }
  neutral();
}

void MapScreenServices::moveAvatarToLevel(int levelNumber) {
  if (MapAvatar* avatar = MapAvatar::instance()) avatar->moveToLevel(levelNumber);
}

void MapScreenServices::moveAvatarToHighestLevel() {
  if (MapAvatar* avatar = MapAvatar::instance()) avatar->moveToHighestLevel();
}

// Null means that there is no avatar or that the avatar itself returned no button, so callers must
// test the result.
GameObject* MapScreenServices::avatarHighLevelButton() {
  MapAvatar* avatar = MapAvatar::instance();
  return avatar ? avatar->highLevelButton() : nullptr;
}

void MapScreenServices::highlightNavigationButton(bool) { neutral(); }

bool MapScreenServices::currentEventIsMapEvent() {
  neutral();
  return false;
}

void MapScreenServices::eventsButtonWasPressed() { neutral(); }

void MapScreenServices::showFreeGift(bool) { neutral(); }

// The one fixed answer here that is true: input counts as touch or mouse unless an override says
// otherwise.
bool MapScreenServices::lastInputIsTouchOrMouse() {
  neutral();
  return true;
}

// The level's number, revision and map travel together in one context, so the panel has what
// identifies the level it was opened for.
void MapScreenServices::showLastLifeAdPanel(int levelNumber, const std::string& revision, const std::string& map) {
  MenuController::showUI(kLastLifeAdPanel,
                         LevelDetailContext{.levelNumber = levelNumber, .levelRevision = revision, .map = map});
}

void MapScreenServices::setupPowerupCallout(int levelNumber, const std::string& map) {
  PowerupController* powerups = PowerupController::instance();
  if (powerups == nullptr) {
    neutral();
    return;
  }
  if (const PowerupMeta* due = powerups->getPowerupForCallout(levelNumber, map)) powerups->setupCallouts(due->powerupId);
}

}  // namespace carom
