/*
 * Drives the map screen's arrival and carries a level start from the button press to the director.
 * panelWillMoveIn hides the slots and panelDidMoveIn fills them, then either schedules one popup
 * or goes on to the star award, whose callback scrolls the map and sends the avatar walking. Most
 * facts about offers, gifts and events come from MapScreenServices, so the main work here is the
 * order in which they are asked. The stored scrollTo and firstTime carry state from one arrival to
 * the next.
 */
#include "meta/mapscreen/MapPanel.h"

#include <map>

#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/ScheduledIAPOffer.h"
#include "economy/offers/TimeLimitedOfferCalloutButton.h"
#include "economy/hearts/LifeController.h"
#include "engine/bridges/AndroidUtils.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "meta/map/LevelButton.h"
#include "meta/map/MapController.h"
#include "meta/map/MapScrollInput.h"
#include "meta/mapscreen/LevelDetailContext.h"
#include "meta/mapscreen/MapPanelGate.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "meta/mapscreen/StarChestCardPlacement.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "playfield/aim/DragInput.h"
#include "playfield/blocks/BlockNumberParent.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "ui/audio/SoundController.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMessages.h"

namespace carom {
namespace {

constexpr const char* kFirstDailyPlacement = "adPlacement_rewardedVideo_firstDaily";
constexpr float kDailyItemDelay = 2.0f;
constexpr float kAvatarWalkDelay = 0.5f;

MapScreenServices& services() { return MapScreenServices::current(); }

// A missing key reads as 0, so a flag counts as set only when it holds exactly 1.
bool preferenceIsSet(const char* key) { return Preferences::device().getInt(key, 0) == 1; }

// A missing map controller and a map without an ID both give nullopt; callers that need a string
// turn that into an empty one.
std::optional<std::string> currentMapID() {
  MapController* map = MapController::instance();
  return map ? map->mapID() : std::nullopt;
}


MapScrollInput* scrollInput() {
  MapController* map = MapController::instance();
  return map ? map->scrollInput.get() : nullptr;
}

}  // namespace

void MapPanel::awake() {
  // The installed objects are members of this panel, so onDestroy resets both handles before the
  // members go.
  gateSlot_ = LevelStartGate::install(gate_);
  starChestSlot_ = StarChestMap::install(starChest_);
}

void MapPanel::onDestroy() {
  gateSlot_.reset();
  starChestSlot_.reset();
}

void MapPanel::setPanelContext(const std::any& context) {
  // Only an exact int matches; anything else leaves scrollTo as it was. The number is merely
  // stored here, and doPanelMoveInScrolling uses it later.
  if (const int* level = std::any_cast<int>(&context)) {
    scrollTo = *level;
    return;
  }
  KDebug::LogWarning("[MapPanel] The context is not a level number; ignored");
}

// Static operations.

void MapPanel::switchToMapMain() { MenuController::switchMainGroup(kPanelName); }

void MapPanel::levelButtonWasPressed(int levelNumber) {
  LevelController* catalogue = LevelController::instance();
  const auto mapID = currentMapID();
  // A press on a locked level, or one made before the catalogue exists, is dropped without a
  // message.
  if (catalogue == nullptr || !catalogue->levelIsUnlocked(levelNumber, mapID)) return;
  MenuController::showUI(
      "LevelDetailPanel",
      LevelDetailContext{.levelNumber = levelNumber, .levelRevision = std::string(), .map = mapID.value_or("")});
}

// Two checks can divert the start: having no lives opens the refill panel, and an ad life hands
// the level, revision and map to the ad panel. Lives are tested first, so the ad check is reached
// only with lives left.
void MapPanel::tryStartLevel(int levelNumber, const std::string& revision, const std::string& map) {
  if (!LifeController::hasLivesLeft()) {
    MenuController::showUI("RefillPanel");
    return;
  }
  if (LifeController::isNextLifeAnAdLife()) {
    MenuController::popUI();
    services().showLastLifeAdPanel(levelNumber, revision, map);
    return;
  }
  forceStartLevel(levelNumber, revision, map);
}

// Skips the life checks of tryStartLevel. The powerup callout is set up before StartLevel, which
// can still turn the level down.
void MapPanel::forceStartLevel(int levelNumber, const std::string& revision, const std::string& map) {
  KDebug::LogGreen("levelNumber [" + std::to_string(levelNumber) + "]");
  KDebug::LogGreen("map [" + map + "]");
  services().setupPowerupCallout(levelNumber, map);
  StartLevel(levelNumber, revision, map);
}

void MapPanel::StartLevel(int levelNumber, const std::string& revision, const std::string& map) {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director == nullptr) {
    KDebug::LogError("[MapPanel] No director in the scene; level " + std::to_string(levelNumber) + " cannot start");
    return;
  }
  // A level the catalogue does not know stays on the map rather than opening an empty game view.
  if (!director->gameShouldClear(levelNumber, revision, map)) return;
  clearToGameAndStart();
}

// StartLevel calls this only after the director has accepted the level. The game view becomes the
// main group before the stack is cleared down to it, and play starts last.
void MapPanel::clearToGameAndStart() {
  MenuController::switchMainGroup(kGameViewGroup);
  MenuController::clearToMain();
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->gameShouldStart();
}

bool MapPanel::needsToShowCraftingTutorial() { return preferenceIsSet(kCraftingButtonTutorialKey); }

bool MapPanel::needsToShowWumbleBallOffer() { return preferenceIsSet(kWumbleOfferCalloutKey); }

// Unlike needsToShowWumbleBallOffer this also wants the biller ready; until then the preference
// stays set and waits for a later arrival.
bool MapPanel::needsToShowWumbleBallOfferLastChance() {
  const EconomyController* economy = EconomyController::instance();
  return economy != nullptr && economy->billerIsReady() && preferenceIsSet(kWumbleOfferLastChanceKey);
}

// Covers only the crafting lesson and a pattern to unlock, not every popup that tryShowPopup can
// schedule.
bool MapPanel::hasMapCalloutsToShow() { return needsToShowCraftingTutorial() || services().hasPatternToUnlock(); }

void MapPanel::setTestLevel(const std::string& fakeLevelId) {
  Preferences::device().setString("LevelEditorTestToLoad", fakeLevelId);
}

// Writes three keys separate from the one used by the string overload, so neither call clears what
// the other stored.
void MapPanel::setTestLevel(int levelNumber, const std::string& rev, const std::string& map) {
  Preferences& preferences = Preferences::device();
  preferences.setInt("LevelEditorNumberedTestToLoad", levelNumber);
  preferences.setString("LevelEditorMapTestToLoad", map);
  preferences.setString("LevelEditorRevisionTestToLoad", rev);
}

// Arrival.

void MapPanel::buildCalloutItems() {
  if (hasBuiltCallouts_) return;
  hasBuiltCallouts_ = true;
  // These are copies taken on the first arrival, so assigning one of the parents afterwards does
  // not change the list.
  calloutItems = {wumbleBallOfferButtonParent, currentSpecialOfferButtonParent, timedOfferButtonParent,
                  calendarOfferButtonParent};
}

void MapPanel::panelWillMoveIn() {
  buildCalloutItems();
  DragInput::tryEnableDragInput(false);
  BlockNumberParent::showBlockNumbers(false);
  switchToMapMain();
  // The slots stay hidden during the move, and panelDidMoveIn decides afresh what each one shows.
  setActive(calloutSlot, false);
  setActive(freeThingSlot, false);
  setActive(starChestSlot, false);
  services().highlightNavigationButton(services().currentEventIsMapEvent());
}

// Also runs through panelWillReShow, so every step here has to bear being repeated while the panel
// is already up.
void MapPanel::panelDidMoveIn() {
  if (MapController* map = MapController::instance()) map->UpdateActiveLevelButtons();
  NotificationServer::instance().postNotification(kDidShowNotification);
  updateDailyItem();
  updateCalloutItem();
  setActive(starChestSlot, true);
  if (GameObject* slot = starChestSlot.get()) {
    if (auto* placement = slot->getComponent<StarChestCardPlacement>()) placement->place();
  }
  setActive(facebookTab, false);
  setActive(leaderboardTab, false);
  if (SoundController* sound = SoundController::instance()) sound->setAudioMixToStandard();
  // A popup ends the arrival: no stars, scrolling or walk follow, and firstTime stays true for the
  // next one.
  if (tryShowPopup()) return;
  if (firstTime) {
    firstTime = false;
    // When no level is known the avatar is placed at level 1, provided the map has a button for
    // it.
    const int level = lastLevelPlayed().value_or(1);
    if (const MapController* map = MapController::instance(); map && map->buttonForLevel(level))
      services().moveAvatarToLevel(level);
    tryAwardStars();
    return;
  }
  // A centring movement already under way is left alone, since the star award could start another
  // scroll.
  if (const MapScrollInput* input = scrollInput(); input && input->IsCenteringObject()) return;
  tryAwardStars();
}

void MapPanel::panelWillMoveOut() {
  // Routines stop before the slots are hidden, so that delayed work does not bring one back after
  // the panel leaves.
  stopAllRoutines();
  hideTabs();
}

void MapPanel::hideTabs() {
  if (calloutShown_) setActive(calloutSlot, false);
  setActive(starChestSlot, false);
  setActive(freeThingSlot, false);
  setActive(facebookTab, false);
  setActive(leaderboardTab, false);
}

// Does not mirror hideTabs exactly: the daily item slot stays hidden here, and updateDailyItem
// decides about it on the next arrival.
void MapPanel::showTabs() {
  if (calloutShown_ && itemBeingCalledOut) {
    setActive(calloutSlot, true);
    setActive(itemBeingCalledOut, true);
  }
  setActive(starChestSlot, true);
  setActive(facebookTab, true);
  setActive(leaderboardTab, true);
}

// The daily item slot.

bool MapPanel::canShowDailyGift() {
  const bool requiresVideo = EnvironmentController::instance().boolForKey("free gift requires video", false);
  // A gift that requires a video is offered only while its ad placement is available; the lock,
  // feature and display checks below must pass as well.
  if (requiresVideo && !services().adPlacementIsAvailable(kFirstDailyPlacement)) return false;
  if (GameStateController::itemIsLocked(GameStateLocks::freeGifts)) return false;
  if (!services().isFreeGiftFeatureEnabled()) return false;
  return services().canShowFreeGiftInUI();
}

// At most one of the three items is lit. The gift wins over the daily challenge, and with neither
// the whole slot hides.
void MapPanel::updateDailyItem() {
  setActive(freeGiftNoAd, false);
  setActive(freeGiftWithAd, false);
  setActive(dailyChallengeButtonParent, false);
  bool shown = false;
  if (canShowDailyGift()) {
    const bool requiresVideo = EnvironmentController::instance().boolForKey("free gift requires video", false);
    setActive(requiresVideo ? freeGiftWithAd : freeGiftNoAd, true);
    shown = true;
  } else if (TimeController::shouldShowDailyChallengeCallOut()) {
    setActive(dailyChallengeButtonParent, true);
    shown = true;
  }
  if (!shown) {
    setActive(freeThingSlot, false);
    return;
  }
  // With a video ad available the slot appears at once, otherwise two seconds later. The delayed
  // step holds a copy of the slot reference and does not need the panel itself.
  if (services().isVideoAdAvailable()) {
    setActive(freeThingSlot, true);
    return;
  }
  const Ref<GameObject> slot = freeThingSlot;
  AnimationHelper::playAfterDelay(this, kDailyItemDelay, [slot] { setActive(slot, true); });
}

// The offer callout slot.

void MapPanel::updateCalloutItem() {
  const auto mapID = currentMapID();
  const EconomyController* economy = EconomyController::instance();
  GameObject* target = nullptr;
  // The first condition that holds wins, even if its button is unset; the target is then null and
  // the slot hides instead of falling back to a later offer.
  if (services().isShowingSpecialWumbleBallOffer()) {
    target = wumbleBallOfferButtonParent.get();
  } else if (services().isTodaysCalendarEventItemActive()) {
    target = calendarOfferButtonParent.get();
  } else if (economy != nullptr && economy->hasTimedOfferToShow(mapID.value_or(""))) {
    target = timedOfferButtonParent.get();
    // The button counts down the offer it is given before it shows.
    TimeLimitedOfferCalloutButton* button =
        target ? target->getComponentInChildren<TimeLimitedOfferCalloutButton>(true) : nullptr;
    if (button != nullptr) button->timedOffer = *economy->getTimedOfferForMap(mapID.value_or(""));
  } else if (services().shouldShowOfferCallout()) {
    target = currentSpecialOfferButtonParent.get();
  }
  activateCalloutItem(target);
}

void MapPanel::activateCalloutItem(GameObject* target) {
  // All items are hidden before one is lit, so changing from one callout to another cannot leave
  // both showing.
  for (const auto& item : calloutItems) setActive(item, false);
  if (target == nullptr) {
    setActive(calloutSlot, false);
    return;
  }
  setActive(calloutSlot, true);
  calloutShown_ = true;
  itemBeingCalledOut = Ref<GameObject>(target);
  target->setActive(true);
}

// The popup chain.

void MapPanel::schedulePopup(std::function<void()> popup) { AnimationHelper::playOnNextFrame(this, std::move(popup)); }

// The order of the tests is the order of priority: the first that holds schedules its popup and
// returns, leaving the others for a later arrival. The scheduled callbacks ask services() again on
// the next frame rather than keeping the reference taken here.
bool MapPanel::tryShowPopup() {
  MapScreenServices& neighbours = services();
  if (neighbours.canShowEventModeUnlockingSoonCallout()) {
    schedulePopup([] { services().showIntroUnlockSoon(); });
    return true;
  }
  if (neighbours.canShowEventModeNowActiveCallout()) {
    schedulePopup([] { services().showIntroNowUnlocked(); });
    return true;
  }
  if (preferenceIsSet(kEventButtonTutorialKey)) {
    // The key is deleted in the callback, after the lesson has been started, so the lesson stays
    // pending if the callback does not get to run.
    schedulePopup([] {
      services().teachEvents();
      Preferences::device().deleteKey(kEventButtonTutorialKey);
    });
    return true;
  }
  // The drop is recorded here, even though only its panel waits for the next frame.
  if (const auto level = lastLevelPlayed(); level && neighbours.tryLevelPatternDrop(*level)) {
    schedulePopup([] { services().showPatternUnlockPanel(); });
    return true;
  }
  if (needsToShowCraftingTutorial()) {
    schedulePopup([] {
      services().teachCrafting();
      Preferences::device().deleteKey(kCraftingButtonTutorialKey);
    });
    return true;
  }
  if (needsToShowFreeStorageSpaceWarning()) {
    schedulePopup([] { MenuController::showUI("FreeStorageSpaceWarningPanel"); });
    return true;
  }
  if (neighbours.canSpecialEventCalloutBeShown()) {
    schedulePopup([] { services().showEventCallout(); });
    return true;
  }
  // With purchases disabled both ball offers are passed over and their keys stay set.
  const bool purchasesEnabled = EconomyController::areIAPsEnabled();
  if (needsToShowWumbleBallOfferLastChance() && purchasesEnabled) {
    // Deleted before scheduling, so this offer is not scheduled a second time even if its callback
    // never runs.
    Preferences::device().deleteKey(kWumbleOfferLastChanceKey);
    schedulePopup([] { services().showPatternLastChance(); });
    return true;
  }
  if (needsToShowWumbleBallOffer() && purchasesEnabled) {
    schedulePopup([] {
      services().showPatternToPurchase(true);
      Preferences::device().deleteKey(kWumbleOfferCalloutKey);
    });
    return true;
  }
  if (neighbours.hasPatternToUnlock()) {
    schedulePopup([] { services().showPatternUnlock(); });
    return true;
  }
  const std::string mapID = currentMapID().value_or("");
  const EconomyController* economy = EconomyController::instance();
  if (economy != nullptr && purchasesEnabled && economy->hasTimedOfferToShow(mapID)) {
    const ScheduledIAPOffer* offer = economy->getTimedOfferForMap(mapID);
    // An offer that has been viewed no longer pops up by itself, and the general offer panel gets
    // its turn instead.
    if (offer != nullptr && !offer->hasBeenViewed) {
      // Only the map ID is captured. The offer is looked up again on the next frame, so no pointer
      // is held in between, and nothing shows if the offer has gone by then.
      schedulePopup([mapID] {
        const EconomyController* catalogue = EconomyController::instance();
        if (const ScheduledIAPOffer* shown = catalogue ? catalogue->getTimedOfferForMap(mapID) : nullptr)
          services().showTimedOfferToPurchase(*shown);
      });
      return true;
    }
  }
  if (neighbours.shouldShowOfferPanel()) {
    schedulePopup([] { services().showOffer(); });
    return true;
  }
  return false;
}

// Asks the device once, because the flag is set before the answer is known. An unknown size of -1
// gives no warning; with the default threshold of 100, a reading of 100 warns and 101 does not.
bool MapPanel::needsToShowFreeStorageSpaceWarning() {
  if (hasCheckedFreeStorageSpace) return false;
  hasCheckedFreeStorageSpace = true;
  const long long free = freeStorageSpace ? freeStorageSpace() : -1;
  KDebug::Log("[MapPanel] Free space: " + std::to_string(free));
  const int threshold = EnvironmentController::instance().intForKey("free storage space warning threshold", 100);
  return free >= 0 && free <= threshold;
}

// Stars and scrolling after a level.

std::optional<int> MapPanel::lastLevelPlayed() const {
  // A level held by the director comes first, which is what makes the scrolling and star award
  // below refer to the level just played.
  if (const PlaytimeOverseer* director = PlaytimeOverseer::instance()) {
    if (const LevelMeta* level = director->currentLevel()) return level->levelNumber;
  }
  LevelController* catalogue = LevelController::instance();
  if (catalogue == nullptr) return std::nullopt;
  const auto mapID = currentMapID();
  const auto level = catalogue->levelWithNumber(catalogue->highestLevelUnlocked(mapID), std::nullopt, mapID);
  if (!level) return std::nullopt;
  return level->levelNumber;
}

void MapPanel::tryAwardStars() {
  // The award may finish after the panel has gone, so the callback reaches it through a Ref and
  // gives up when that is null.
  const Ref<MapPanel> self(this);
  services().awardStarsIfAppropriate(lastLevelPlayed().value_or(0), [self](bool didAwardStars) {
    MapPanel* panel = self.get();
    if (panel == nullptr) return;
    const PlaytimeOverseer* director = PlaytimeOverseer::instance();
    // Returning from a level without an award skips the scrolling, and a stored scrollTo then
    // waits for a later call.
    if (didAwardStars || director == nullptr || director->currentLevel() == nullptr) panel->doPanelMoveInScrolling();
    if (services().lastInputIsTouchOrMouse()) panel->getAvatarToLevelButton();
    if (!didAwardStars) services().updateStarChestToCurrent();
  });
}

void MapPanel::doPanelMoveInScrolling() {
  MapController* map = MapController::instance();
  if (map == nullptr) return;
  // A requested level goes before the other rules and is used once: a scrollTo of 12 is passed on,
  // then reset to -1. Zero counts as a request too.
  if (scrollTo >= 0) {
    map->scrollToLevelIndex(scrollTo, false, false);
    scrollTo = -1;
    return;
  }
  // After a level that unlocked nothing new the map stays where it is. A last level of 0 stands
  // for none known and goes on to scroll.
  if (lastLevelPlayed().value_or(0) != 0 && !didUnlockNewLevel()) return;
  // The button the avatar service names is preferred; the map's own highest button is the
  // fallback.
  if (const GameObject* button = services().avatarHighLevelButton()) {
    map->scrollToCenter(*button, false, false);
    return;
  }
  map->scrollHighLevelButtonToCenter();
}

bool MapPanel::didUnlockNewLevel() {
  LevelController* catalogue = LevelController::instance();
  if (catalogue == nullptr) return false;
  // With level 7 played, only a highest unlocked level of 8 gives true; replaying level 3 at that
  // point gives false. Just the numbers are compared, so replaying 7 while 8 is still the highest
  // gives true again.
  return catalogue->highestLevelUnlocked(currentMapID()) == lastLevelPlayed().value_or(0) + 1;
}

void MapPanel::getAvatarToLevelButton() {
  // The walk and its sound sit in the same delayed step so that they start together, half a second
  // after the call.
  AnimationHelper::playAfterDelay(this, kAvatarWalkDelay, [] {
    services().moveAvatarToHighestLevel();
    PlayfieldSound::current().playSoundEvent("EVENT_Map_WumbleMove");
  });
}

// The slot buttons.

void MapPanel::challengeButtonWasPressed() { services().eventsButtonWasPressed(); }

void MapPanel::wumbleOfferButtonWasPressed() {
  // Asked again at the press, because the offer may have ended while its button was still on
  // screen.
  if (!services().isShowingSpecialWumbleBallOffer()) return;
  services().showPatternToPurchase(false);
  hideTabs();
}

void MapPanel::freeGiftWasPressed() { services().showFreeGift(false); }

// The flag separates this from freeGiftWasPressed, matching the two gift buttons updateDailyItem
// chooses between.
void MapPanel::freeGiftWithAdWasPressed() { services().showFreeGift(true); }

}  // namespace carom
