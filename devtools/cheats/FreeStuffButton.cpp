/*
 * Carries out the developer panel's buttons by calling the game's controllers and writing player
 * state. Controllers that come as pointers are checked first, so the part of a button that needs
 * an absent one is left out. The ID of the map being shown picks the levels that the one-star
 * buttons work on. The labels are rebuilt from stored state when the panel moves in and after the
 * one-star and toggle buttons.
 */
#include "devtools/cheats/FreeStuffButton.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "devtools/bot/AutotestController.h"
#include "devtools/cheats/EditToolLoader.h"
#include "devtools/panels/CloudDetailsPanel.h"
#include "devtools/panels/DeveloperPanels.h"
#include "devtools/panels/LoadEventTestGrid.h"
#include "economy/crafting/CraftingController.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/clock/DateTime.h"
#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "meta/events/EventsController.h"
#include "meta/heroes/HeroesJourneyController.h"
#include "meta/map/MapController.h"
#include "platform/canvas/Text.h"
#include "platform/device/Preferences.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/PowerupController.h"
#include "screens/options/OptionsPanel.h"
#include "screens/social/CloudConnectPanel.h"
#include "services/adverts/AdNetworkController.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kTestingAdOverride = AdNetworkController::kTestingOverridePreference;
constexpr float kAdStateDelay = 0.5f;
// A game time far enough back that every advert-offer cooldown has passed.
constexpr float kLongAgoGameTime = -10000.0f;

// A missing map controller gives the same answer as one that reports no map, and callers pass it
// on unchanged to the level calls.
std::optional<std::string> shownMapId() {
  const MapController* map = MapController::instance();
  return map ? map->mapID() : std::nullopt;
}

// Only the exact text "YES" counts as overridden; a preference that was never written reads as
// "NO".
bool interstitialsOverridden() { return Preferences::device().getString(kTestingAdOverride, "NO") == "YES"; }

// Records the level as won with its first star's score, when it exists.
void completeWithOneStar(LevelController& levels, int number, const std::optional<std::string>& mapId) {
  const LevelController::LevelRef level = levels.levelWithNumber(number, std::nullopt, mapId);
  if (level) levels.levelWasCompleted(level, level->scoreNeededForStar(1));
}

void awardStars(int amount) {
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->wallet().awardStars(amount, "cheat");
}

void unlockPowerupsAt(int number, const std::optional<std::string>& mapId) {
  if (PowerupController* powerups = PowerupController::instance()) powerups->unlockPowerupsIfRequired(number, mapId);
}

}  // namespace

void FreeStuffButton::panelWillMoveIn() {
  refreshLabels();
  refreshAdState();
}

// A label that the scene does not provide is skipped here, so callers need no check of their own.
void FreeStuffButton::setLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* shown = label.get()) shown->text = text;
}

// Zero stands for a missing level controller, which lets the labels be written without one.
int FreeStuffButton::highestUnlocked() {
  LevelController* levels = LevelController::instance();
  return levels ? levels->highestLevelUnlocked(shownMapId()) : 0;
}

// Caps the range at the last level the map offers: with level 37 unlocked the end is 37 + 200 =
// 237, but on a map whose highest available level is 180 it is 180.
int FreeStuffButton::bigUnlockEnd() {
  LevelController* levels = LevelController::instance();
  if (levels == nullptr) return 0;
  return std::min(highestUnlocked() + BigUnlockCount, levels->highestAvailableLevel(shownMapId()));
}

void FreeStuffButton::refreshLabels() {
  setLabel(unlockNextText, "one star lvl: " + std::to_string(highestUnlocked()));
  setLabel(unlockLotsText, "one star up to level: " + std::to_string(bigUnlockEnd()));
  setLabel(lockToCenter,
           GameStateController::playerBoolForKey(kLockToCenterKey, false) ? "locked to center" : "move around");
  // The override turns the adverts off, so a stored "YES" is shown as "interstitials: NO".
  setLabel(interstitialText, interstitialsOverridden() ? "interstitials: NO" : "interstitials: YES");
}

// Shows "..." at once and the network state half a second later. The callback holds a Ref instead
// of the raw pointer, because the panel may be gone by the time the delay ends.
void FreeStuffButton::refreshAdState() {
  setLabel(debugLabel, "...");
  const Ref<FreeStuffButton> self(this);
  AnimationHelper::playAfterDelay(this, kAdStateDelay, [self] {
    if (FreeStuffButton* panel = self.get()) setLabel(panel->debugLabel, AdNetworkController::instance().debugNetworkStateString());
  });
}

void FreeStuffButton::pressCloseButton() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
}

void FreeStuffButton::stuffButtonWasPressed() {
  pressCloseButton();
  ChestReveal::current().showChestOpen({"coins:" + std::to_string(kCheatCoins)}, "debugcheat", BoxType::standard,
                                       nullptr);
}

void FreeStuffButton::oneStarLevelButtonWasPressed() {
  LevelController* levels = LevelController::instance();
  if (levels == nullptr) return;
  const std::optional<std::string> mapId = shownMapId();
  // Read before the level is completed, since winning it can raise the highest unlocked level; the
  // powerup and world steps below must still use the level just won.
  const int level = highestUnlocked();
  completeWithOneStar(*levels, level, mapId);
  refreshLabels();
  awardStars(1);
  unlockPowerupsAt(level, mapId);
  levels->completeWorldsUpToLevel(level);
}

// Gives one star to the levels from the highest unlocked one to bigUnlockEnd, both ends included:
// from 37 to 237 that is 201 numbers. Numbers without a level are skipped. Levels that already
// have stars keep their result, but the powerups due at them are still unlocked.
void FreeStuffButton::oneStarTwoHundredLevelsButtonPressed() {
  LevelController* levels = LevelController::instance();
  if (levels == nullptr) return;
  const std::optional<std::string> mapId = shownMapId();
  // Both ends are fixed before the loop, because a completed level can move the highest unlocked
  // one and with it the end of the range.
  const int from = highestUnlocked();
  const int to = bigUnlockEnd();
  KDebug::Log("[CHEATING] One starring levels from [" + std::to_string(from) + " - " + std::to_string(to) + "]");
  if (PowerupController* powerups = PowerupController::instance()) {
    for (const char* id : {"bomb", "freeze", "mallet", "shuffler"}) powerups->powerupCalloutSeen(id);
  }
  // A flat 50 stars, however many levels the loop goes on to complete.
  awardStars(kCheatStars);
  for (int number = from; number <= to; ++number) {
    if (!levels->levelWithNumber(number, std::nullopt, mapId)) continue;
    if (levels->totalStarsEarnedOnLevel(number, mapId) == 0) completeWithOneStar(*levels, number, mapId);
    unlockPowerupsAt(number, mapId);
  }
  levels->completeWorldsUpToLevel(to);
  refreshLabels();
}

void FreeStuffButton::toggleCenterLock() {
  // A missing key reads as false here and in refreshLabels; the two defaults must stay the same,
  // or the first press would not match the label.
  GameStateController::setPlayerBoolForKey(kLockToCenterKey,
                                           !GameStateController::playerBoolForKey(kLockToCenterKey, false));
  refreshLabels();
}

void FreeStuffButton::toggleInterstitials() {
  // This switch is kept in the device preferences, unlike the centre lock, which is player state.
  Preferences::device().setString(kTestingAdOverride, interstitialsOverridden() ? "NO" : "YES");
  refreshLabels();
}

void FreeStuffButton::ingredientsButtonWasPressed() {
  pressCloseButton();
  CraftingController* crafting = CraftingController::instance();
  if (crafting == nullptr) return;
  for (const std::string& id : crafting->allIngredientIDs()) crafting->awardIngredient(id, kCheatIngredients);
}

void FreeStuffButton::unlockAllPatternsWasPressed() {
  pressCloseButton();
  CraftingController* crafting = CraftingController::instance();
  if (crafting == nullptr) return;
  for (const std::string& id : crafting->allLockedPatternIDs()) {
    const CraftingController::PatternRef pattern = crafting->patternWithID(id);
    // Patterns without a rarity stay locked, and an ID that finds no pattern is passed over.
    if (pattern && pattern->rarity != CraftingRarity::none) crafting->awardPatternByName(id);
  }
}

void FreeStuffButton::unlockAllWumblesWasPressed() {
  pressCloseButton();
  CraftingController* crafting = CraftingController::instance();
  if (crafting == nullptr) return;
  for (const std::string& id : crafting->allPatternIDs()) crafting->tryCraftPatternFully(id);
}

// The levels and the heroes' journey are cleared independently, so one is still reset when the
// other's controller is absent.
void FreeStuffButton::resetLevels() {
  if (LevelController* levels = LevelController::instance()) levels->clearState();
  if (HeroesJourneyController* journey = HeroesJourneyController::instance()) journey->clearState();
  pressCloseButton();
}

void FreeStuffButton::resetDailyChallenge() {
  resetDaily();
  pressCloseButton();
}

void FreeStuffButton::resetDaily() {
  const int yesterday = TimeController::GetTodayInt() - 1;
  GameStateController::setPlayerIntForKey("tcchalllastshown", yesterday);
  GameStateController::setPlayerIntForKey("tcchalllastplayed", yesterday);
}

void FreeStuffButton::resetDailyRune() {
  resetFreeGift();
  pressCloseButton();
}

// Unlocks the gift item and sets the stored time and the stored number of both gifts to their
// lowest values. The kind goes at the very end of the key, after "_int", so the advert gift uses
// "tcgiftlastdropad_offer" and "tcgiftlastdrop_intad_offer".
void FreeStuffButton::resetFreeGift() {
  GameStateController::unlockItem(GameStateLocks::freeGifts);
  const auto longAgo = std::chrono::time_point_cast<std::chrono::seconds>(kMinDateTime);
  for (const char* kind : {"", "ad_offer"}) {
    GameStateController::setPlayerDateTimeForKey(std::string("tcgiftlastdrop") + kind, longAgo);
    GameStateController::setPlayerIntForKey(std::string("tcgiftlastdrop_int") + kind, INT_MIN);
  }
}

// resetFreeGift is the way back: it unlocks the same item.
void FreeStuffButton::lockFreeGift() {
  GameStateController::lockItem(GameStateLocks::freeGifts);
  GameStateController::setPlayerDateTimeForKey("tcgiftlastdrop",
                                               std::chrono::time_point_cast<std::chrono::seconds>(kMinDateTime));
}

void FreeStuffButton::resetAdOffers() {
  GameStateController::setPlayerFloatForKey("tc_refillad_lastshown_gametime", kLongAgoGameTime);
  GameStateController::setPlayerFloatForKey("tc_earncoins_lastshown_gametime", kLongAgoGameTime);
}

void FreeStuffButton::unlockPowerups() {
  PowerupController* powerups = PowerupController::instance();
  if (powerups == nullptr) return;
  for (const std::string& id : powerups->getAllPowerupIds()) powerups->unlockPowerup(id);
}

void FreeStuffButton::lockPowerups() {
  PowerupController* powerups = PowerupController::instance();
  if (powerups == nullptr) return;
  for (const std::string& id : powerups->getAllPowerupIds()) powerups->lockPowerup(id);
}

void FreeStuffButton::unlockPromos() {
  GameStateController::unlockItem(GameStateLocks::heartShopPromo);
  LevelController* levels = LevelController::instance();
  if (levels == nullptr) return;
  for (const std::string& world : levels->allWorldIDs()) levels->worldDidComplete(world);
}

// This writes a configuration value, not player state, and only ever sets it: a second press does
// not take it back.
void FreeStuffButton::noFriends() {
  EnvironmentController::instance().addEnvironmentValueForKey("YES", "YouHaveNoFriends");
  pressCloseButton();
}

// The menus are cleared first, even without an events controller, and the stored event state goes
// last, after the active event has been unloaded.
void FreeStuffButton::clearEventData() {
  MenuController::clearToMain();
  EventsController* events = EventsController::instance();
  if (events == nullptr) return;
  events->unloadActiveEvent();
  events->clearEventState();
}

void FreeStuffButton::languageMenuButtonWasPressed() { MenuController::showUI(OptionsPanel::kPanelName); }

void FreeStuffButton::testEvent() { MenuController::showUI(LoadEventTestGrid::kPanelName); }

void FreeStuffButton::testPaletteSwaps() { MenuController::showUI(DeveloperPanels::kPaletteSwapPanel); }

void FreeStuffButton::loadEditTool() { EditToolLoader::load(); }

void FreeStuffButton::loadCloudDetails() { CloudDetailsPanel::ShowCloudDetailsPanel(); }

void FreeStuffButton::loadCloudConnect() { CloudConnectPanel::ShowCloudConnectPanel(); }

void FreeStuffButton::showAdNetworkDebugPanel() { AdNetworkController::instance().showNetworkDebugPanel(); }

// The menus are cleared before the bot is asked to start, so that its run does not begin on top of
// this panel.
void FreeStuffButton::runAllTestsButton() {
  MenuController::clearToMain();
  if (AutotestController* bot = AutotestController::instance()) bot->tryStart();
}

}  // namespace carom
