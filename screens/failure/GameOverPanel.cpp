/*
 * Runs the failure screen from the lost attempt to the way out. Moving in records the failed
 * level, fills the labels and picks one extra banner; being shown again after another panel picks
 * the banner anew. The exits go through PostLevelExit::leave, which receives the next step as a
 * callback. These callbacks carry copies of what they need and not the panel, because the panel
 * may be closed before they run.
 */
#include "screens/failure/GameOverPanel.h"

#include <any>

#include "economy/catalogue/EconomyController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "meta/events/EventPaletteSwapUI.h"
#include "meta/mapscreen/LevelDetailContext.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/MapAndEvents.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "screens/hints/HintsController.h"
#include "screens/neighbours/CloseAction.h"
#include "screens/neighbours/PostLevelExit.h"
#include "screens/neighbours/ScreenNeighbours.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "meta/map/LevelStartGate.h"
#include "ui/panels/MenuController.h"

namespace carom {
void GameOverPanel::showGameOver() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const LevelMeta* level = director ? director->currentLevel() : nullptr;
  MapAndEvents& events = MapAndEvents::current();
  if (level != nullptr && events.isInsideSpecialEvent(*level)) PlayfieldSound::current().stopAmbient();
  // Three-stage levels get their own failure screen in place of this one. With no current level
  // the ordinary panel opens.
  if (level != nullptr && events.isThreeStageLevel(level->mapId)) {
    ScreenNeighbours::current().showFailThreeStageEvent();
    return;
  }
  MenuController::showUI(kPanelName);
}

// Needed on moving in and on re-showing alike, since moving out clears the action.
void GameOverPanel::installCloseAction() {
  const Ref<GameOverPanel> self(this);
  CloseAction::install([self] {
    if (GameOverPanel* panel = self.get()) panel->mapButtonWasPressed();
  });
}

void GameOverPanel::panelWillMoveIn() {
  MapAndEvents& events = MapAndEvents::current();
  events.switchToMapMain();
  installCloseAction();
  stopAllRoutines();

  // A copy of the level's identity, so that retryLevelImmediately does not depend on what the
  // director holds later. It stays empty when there is no level.
  levelJustFailed.reset();
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (const LevelMeta* level = director ? director->currentLevel() : nullptr) {
    levelJustFailed = FailedLevel{level->levelNumber, level->revision, level->mapId};
  }
  // Collected on the first showing and kept for the later ones.
  if (paletteSwaps.empty()) paletteSwaps = EventPaletteSwapUI::collect(*gameObject());
  EventPaletteSwapUI::updateAll(paletteSwaps, director ? director->currentLevel() : nullptr);
  if (Text* label = levelNumber.get()) {
    const bool daily = levelJustFailed && events.isDailyChallengeLevel(levelJustFailed->mapId);
    // Without a recorded level the number falls back to 0.
    label->text = daily ? LocalizedTextLookup::stringForKey("daily_challenge_title")
                        : LocalizedTextLookup::format("achievement_level",
                                                       std::to_string(levelJustFailed ? levelJustFailed->levelNumber : 0));
  }
  setActive(retryButton, EnvironmentController::instance().boolForKey("enable game over retry button", false));
  if (Text* title = titleLabel.get()) title->text = LocalizedTextLookup::stringForKey("menu_level_end_poor");
  chooseExtraBanner();
  if (LifeDisplayBar* bar = lifeBar.get()) {
    // The bar still counts the heart this attempt cost, then lets it go.
    bar->updateLivesDisplay(1);
    bar->animateHeartLoss(1.0f);
  }
  if (levelJustFailed) {
    ScreenNeighbours& neighbours = ScreenNeighbours::current();
    neighbours.addStartBoost(neighbours.boostTypeForCallout(levelJustFailed->levelNumber, levelJustFailed->mapId));
  }
}

void GameOverPanel::panelWillMoveOut() { CloseAction::clear(); }

void GameOverPanel::panelDidMoveIn() { PlayfieldSound::current().playSoundEvent("UI_Character_Sad_Wumble"); }

void GameOverPanel::panelWillReShow() {
  installCloseAction();
  // The lost heart was already animated when the panel moved in, so the bar now gets no extra
  // heart.
  if (LifeDisplayBar* bar = lifeBar.get()) bar->updateLivesDisplay(0);
  chooseExtraBanner();
}

// The order is the priority: starter pack, heart refill, power boost, then the hint. This can run
// again on an open panel, so a winner also hides lower choices that an earlier pass may have left
// showing.
void GameOverPanel::chooseExtraBanner() {
  if (tryShowStarterPack()) {
    hidePowerBoostOffer();
    if (RefillHeartsFailOffer* refill = refillOffer.get()) refill->hide();
    showHint({});
    return;
  }
  if (RefillHeartsFailOffer* refill = refillOffer.get(); refill != nullptr && refill->tryShowOffer()) {
    hidePowerBoostOffer();
    showHint({});
    return;
  }
  if (PowerBoostFailOffer* offer = powerBoostOffer.get(); offer != nullptr && offer->tryShowOffer()) {
    showHint({});
    return;
  }
  HintsController* hints = HintsController::instance();
  // Without a hints controller the text is empty, and showHint switches the area off.
  showHint(hints ? hints->nextHint() : std::string());
}

void GameOverPanel::hidePowerBoostOffer() {
  if (PowerBoostFailOffer* offer = powerBoostOffer.get()) offer->hide();
}

bool GameOverPanel::tryShowStarterPack() {
  ShopBundleButton* pack = starterPack.get();
  if (pack == nullptr) return false;
  const EconomyItem* item = EconomyController::getActiveStarterPack();
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // Needs more than two losses in a row: a streak of 2 shows nothing, a streak of 3 can show the
  // pack.
  const bool shown =
      item != nullptr && director != nullptr && director->loseStreak() > 2 && EconomyController::areIAPsEnabled();
  if (shown) {
    // The item must be in place before resetDisplay redraws the button.
    pack->theItem = item;
    pack->resetDisplay();
  }
  // Runs in both cases, so a pack shown earlier disappears once its conditions no longer hold.
  pack->gameObject()->setActive(shown);
  return shown;
}

void GameOverPanel::showHint(const std::string& text) {
  Text* label = hintLabel.get();
  GameObject* area = hintLabelParent.get();
  if (label == nullptr || area == nullptr) return;
  label->text = text;
  area->setActive(!text.empty());
}

void GameOverPanel::hideAllOffers() {
  hidePowerBoostOffer();
  if (RefillHeartsFailOffer* refill = refillOffer.get()) refill->hide();
  showHint({});
  if (ShopBundleButton* pack = starterPack.get()) pack->gameObject()->setActive(false);
}

// Picks the exit by the kind of level: daily challenge to the events list, daily seeded to the
// leaderboards, others to the map. The level is checked before unloadActiveEvent, while the
// director still has it. After level 1 the permission panel may come first, with the map as its
// follow-up.
void GameOverPanel::mapButtonWasPressed() {
  CloseAction::clear();
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const LevelMeta* level = director ? director->currentLevel() : nullptr;
  MapAndEvents& events = MapAndEvents::current();
  if (level != nullptr && events.isDailyChallengeLevel(level->mapId)) {
    events.unloadActiveEvent();
    returnToPanel("EventsListPanel", {});
    return;
  }
  if (level != nullptr && events.isDailySeededLevel(*level)) {
    events.unloadActiveEvent();
    returnToPanel("ProgressPanel", std::string("leaderboards"));
    return;
  }
  if (level != nullptr && level->levelNumber == 1 &&
      EnvironmentController::instance().boolForKey("show notification prompt after level 1", false)) {
    ScreenNeighbours::current().tryShowPermissionPanel([] { returnToMap(); });
    return;
  }
  returnToMap();
}

void GameOverPanel::returnToMap() {
  PostLevelExit::leave([] {
    MenuController::clearToMain();
    ScreenNeighbours& neighbours = ScreenNeighbours::current();
    if (!neighbours.isPlayingFromHeroesJourney()) return;
    // Waits a frame so that a level detail panel opened in the meantime can take precedence. The
    // shared helper owns the wait, because clearToMain has just closed the panels.
    AnimationHelper::playOnNextFrame(AnimationHelper::instance(), [] {
      if (!MenuController::panelIsShowing("LevelDetailPanel")) ScreenNeighbours::current().showHeroesJourney();
    });
  });
}

// The callback keeps only the pointer to the name, so callers must pass text that outlives it,
// such as a string literal. The context is moved in and owned by the callback.
void GameOverPanel::returnToPanel(const char* panelName, std::any context) {
  PostLevelExit::leave([panelName, context = std::move(context)] { MenuController::showUI(panelName, context); });
}

void GameOverPanel::retryLastLevel() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const LevelMeta* level = director ? director->currentLevel() : nullptr;
  if (level == nullptr) {
    KDebug::LogError(
        "[GameOverPanel] PlaytimeOverseer.instance.currentLevel() somehow returned null when retryLastLevel() was "
        "called");
    return;
  }
  // These values are copied before popUI and leave, so the callback never reads the director's
  // level after it may have changed.
  const bool dailySeeded = MapAndEvents::current().isDailySeededLevel(*level);
  const int number = level->levelNumber;
  const std::string map = level->mapId;
  MenuController::popUI();
  PostLevelExit::leave([dailySeeded, number, map] {
    if (dailySeeded) {
      ScreenNeighbours::current().showDailySeededEvent();
      return;
    }
    MenuController::showUI("LevelDetailPanel",
                           LevelDetailContext{.levelNumber = number, .levelRevision = std::string(), .map = map});
  });
}

void GameOverPanel::retryLevelImmediately() {
  if (!levelJustFailed) return;
  // Copied because popUI closes this panel inside the callback, before the values are used.
  const FailedLevel level = *levelJustFailed;
  PostLevelExit::leave([level] {
    MenuController::popUI();
    // Has to come before the start, so that boosts chosen earlier don't go into the new attempt.
    ScreenNeighbours::current().clearStartingBoosts();
    LevelStartGate::current().tryStartLevel(level.levelNumber, level.revision, level.mapId);
  });
}

}  // namespace carom
