/*
 * Runs the level detail screen from opening to start. showLevelDetail passes a context through
 * MenuController; setPanelContext copies it into level_, revision_ and map_, and panelWillMoveIn
 * turns those into a catalogue record and fills the screen from it. panelDidMoveIn relies on the
 * isDocBlockLevel_ and moveInSound_ left by that step. Callbacks that run later hold Refs and
 * check them first, as the panel or strip may be gone by then. The close button is shared with
 * other panels, so its handler is installed on each showing and dropped on Play and on close.
 */
#include "screens/leveldetail/LevelDetailPanel.h"

#include <utility>

#include <fmt/format.h>

#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "economy/hearts/LifeController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/EventPaletteSwapUI.h"
#include "meta/map/LevelStartGate.h"
#include "meta/map/MapController.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "playfield/director/services/MapAndEvents.h"
#include "screens/leaderboard/LevelLeaderboardStrip.h"
#include "screens/leveldetail/StartWithBoostButton.h"
#include "screens/neighbours/LevelLeaderboards.h"
#include "screens/neighbours/LevelStartBoosts.h"
#include "screens/neighbours/ScreenNeighbours.h"
#include "screens/text/ScreenText.h"
#include "ui/audio/SoundController.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kBoostPressed = "PowerupButtonWasPressedNotification";


void clearCloseHandler() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
}

// The revision buttons start any level revision, so only the build's own flags and the local command
// line show them, never configuration text.
bool debugButtonsAllowed() {
  return BuildTimeConfig::build().argBoolForFlag("-showDebugButtons", false) ||
         AsciiCase::equal(BuildTimeConfig::runTimeArgForFlag("-showDebugButtons"), "yes");
}

// The result points into the caller's string and must not outlive it. No value stays distinct from
// an empty string.
std::optional<std::string_view> view(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return std::string_view(*text);
}

}  // namespace

// A map that belongs to the daily challenge is sent to its own event screen, and this panel isn't
// opened for it. A missing map is looked up as an empty name.
void LevelDetailPanel::showLevelDetail(int levelNumber, std::optional<std::string> rev,
                                       std::optional<std::string> map) {
  if (MapAndEvents::current().isDailyChallengeLevel(map.value_or(""))) {
    ScreenNeighbours::current().showDailyChallengeEvent();
    return;
  }
  MenuController::showUI(kPanelName,
                         Context{.levelNumber = levelNumber, .levelRevision = std::move(rev), .map = std::move(map)});
}

void LevelDetailPanel::hideLevelDetail() { MenuController::hideUI(kPanelName); }
bool LevelDetailPanel::isShowing() { return MenuController::panelIsShowing(kPanelName); }

void LevelDetailPanel::setPanelContext(const std::any& context) {
  const Context* level = contextAs<Context>(context);
  // Without a usable context the level, revision and map of the previous showing stay in place.
  if (!level) return;
  level_ = level->levelNumber;
  revision_ = level->levelRevision;
  map_ = level->map;
}

bool LevelDetailPanel::isMainMap() const { return LevelController::isMainMap(view(map_)); }

void LevelDetailPanel::installCloseAction() {
  const Ref<LevelDetailPanel> self(this);
  if (CloseButton* close = CloseButton::instance()) {
    // The button can keep this handler longer than the panel lives, hence the Ref instead of a
    // plain this.
    close->closeButtonHandler = [self] {
      if (LevelDetailPanel* panel = self.get()) panel->closeButton();
    };
  }
}

void LevelDetailPanel::panelWillMoveIn() {
  installCloseAction();
  if (MapPanel* map = MapPanel::instance()) map->hideTabs();
  LevelController* catalogue = LevelController::instance();
  if (!catalogue) {
    backOut();
    return;
  }
  const std::string mapID = map_.value_or("");
  // A revision configured for this level replaces the one asked for, but only if the catalogue has
  // such a level, so a setting that names a missing revision is ignored. It is stored in
  // revision_, so Play asks for the override as well.
  const std::string overrideKey = "set revision for level " + LevelMeta::compoundLevelID(level_, "", mapID);
  const std::string overrideRevision = EnvironmentController::instance().stringForKey(overrideKey);
  if (!overrideRevision.empty() &&
      catalogue->levelWithNameExists(LevelMeta::compoundLevelID(level_, overrideRevision, mapID))) {
    revision_ = overrideRevision;
  }
  LevelController::LevelRef record = catalogue->levelWithNumber(level_, view(revision_), view(map_));
  if (!record) {
    KDebug::LogError(fmt::format("[LevelDetailPanel] Failed to get the level with values - level: '{0}' - revision: "
                                 "'{1}' - map: '{2}'. Trying to fall back to a non-revision level.",
                                 level_, revision_.value_or("null"), map_.value_or("null")));
    record = catalogue->levelWithNumber(level_, std::nullopt, view(map_));
  }
  if (!record) {
    KDebug::LogError(fmt::format("[LevelDetailPanel] Failed to get the level with values - level: '{0}' - revision: "
                                 "'null' - map: '{1}'. How did this happen? Going to have to back out of showing the "
                                 "LevelDetailPanel.",
                                 level_, map_.value_or("null")));
    backOut();
    return;
  }
  // Collected once and then reused, so pictures added to the panel after that aren't picked up. An
  // empty result is looked for again on the next showing.
  if (paletteSwaps.empty()) paletteSwaps = EventPaletteSwapUI::collect(*gameObject());
  EventPaletteSwapUI::updateAll(paletteSwaps, record.get());
  showObjective(*record);
  showRevisionButtons();
  if (Text* title = levelTitle.get()) title->text = ScreenText::dynamic("menu_level_title", std::to_string(level_));
  MapController* mapController = MapController::instance();
  const std::optional<std::string> shownMap = mapController ? mapController->mapID() : std::nullopt;
  // The doc block is looked up on the map that the map controller names, not on map_.
  isDocBlockLevel_ = catalogue->isDocBlockInLevel(record->levelNumber, std::nullopt, view(shownMap));
  setActive(normalLevelIcon, !isDocBlockLevel_);
  setActive(docBlockLevelIcon, isDocBlockLevel_);
  // characterState_ is set only for the normal character, because panelDidMoveIn starts the wave
  // only when there is no doc block.
  if (isDocBlockLevel_) {
    moveInSound_ = "UI_Character_Appear_DocBlock";
  } else {
    characterState_ = "Character_UI_WaveHelloStatic";
    moveInSound_ = "UI_Character_Appear_Wumble";
  }
  if (Text* best = highScoreDisplay.get()) {
    const int score = catalogue->scoreForLevel(*record);
    // A level without a score hides the line instead of showing a zero.
    best->gameObject()->setActive(score > 0);
    best->text = ScreenText::dynamic("menu_level_high_score", ScreenText::groupedNumber(score));
  }
  updateGameSparksDisplay();
  layOutBoosts(*record);
}

// Runs on each showing and again after a log-in, so it first puts the strip back to its waiting
// state with scrolling off. The rest happens in the callback once the scores have arrived.
void LevelDetailPanel::updateGameSparksDisplay() {
  LevelLeaderboardStrip* strip = gameSparksParent.get();
  if (!strip) return;
  if (!LevelLeaderboardStrip::isAllowed()) {
    strip->gameObject()->setActive(false);
    return;
  }
  strip->clearGameSparksDisplay();
  strip->enableScrolling(false);
  const Ref<LevelLeaderboardStrip> board(strip);
  strip->requestScores(map_, level_, [board](const LevelLeaderboardStrip::Placement& placed) {
    LevelLeaderboardStrip* shown = board.get();
    if (!shown) return;
    shown->scrollTo(0.0f);
    // With four entries or fewer the strip stays at position 0 and can't be scrolled.
    if (placed.entryCount < 5) return;
    // The scroll view moves only along an enabled axis, so scrolling goes on before the position.
    shown->enableScrolling(true);
    if (placed.player) {
      // The separator takes up a place in the strip like a row, so eight entries with a rank gap
      // count as nine. No row is about to swell in here, hence the false.
      shown->scrollTo(shown->rowPosition(*placed.player, placed.entryCount + (placed.separatorShown ? 1 : 0), false));
    }
  });
}

void LevelDetailPanel::gameSparksLogInButtonWasPressed() {
  const Ref<LevelDetailPanel> self(this);
  // The flag in the answer is ignored: the rebuilt strip works out for itself whether to show the
  // prompt or the loading rows.
  LevelLeaderboards::current().ConnectToGameSparksWithBestAuth(true, [self](bool) {
    if (LevelDetailPanel* panel = self.get()) panel->updateGameSparksDisplay();
  });
}

void LevelDetailPanel::backOut() {
  // The stack takes the panel in after its move-in messages, so the pop waits a frame.
  AnimationHelper::playOnNextFrame(this, [] { MenuController::popUI(); });
}

void LevelDetailPanel::showObjective(const LevelMeta& level) {
  struct Row {
    LevelObjectiveMode mode;
    Ref<GameObject> icon;
    const char* key;
  };
  const Row rows[] = {{LevelObjectiveMode::clearAll, objectiveClear, "menu_level_objective_clearall"},
                      {LevelObjectiveMode::gems, objectiveGems, "menu_level_objective_gems"},
                      {LevelObjectiveMode::pinatas, objectivePinatas, "menu_level_objective_pinatas"},
                      {LevelObjectiveMode::pineapples, objectivePineapples, "menu_level_objective_pineapples"},
                      {LevelObjectiveMode::oozes, objectiveOozes, "menu_level_objective_oozes"},
                      {LevelObjectiveMode::painting, objectivePainting, "menu_level_objective_painting2"}};
  // Goes through every row instead of stopping at the match, because the icon left on by the
  // previous level has to be switched off. A mode without a row here would leave all icons off and
  // the old text standing.
  for (const Row& row : rows) {
    const bool shown = level.objectiveMode == row.mode;
    setActive(row.icon, shown);
    if (!shown) continue;
    // A clear-all level states the rows needed for the third star; the other modes state the
    // level's objective count.
    const int value = row.mode == LevelObjectiveMode::clearAll ? level.rowsToStar(3) : level.objectiveCount;
    if (Text* text = levelObjective.get()) text->text = ScreenText::dynamic(row.key, std::to_string(value));
  }
}

void LevelDetailPanel::showRevisionButtons() {
  // The index picks both the button and its letter, so there must be exactly three buttons, in the
  // order a, b, c. Level 12 looks for 12a, 12b and 12c. panelWillMoveIn gets here only with a
  // catalogue, so the pointer isn't checked again.
  if (!debugButtonsAllowed() || revisionButtons.size() != 3) return;
  LevelController* catalogue = LevelController::instance();
  const char* letters[] = {"a", "b", "c"};
  for (std::size_t i = 0; i < 3; ++i) {
    setActive(revisionButtons[i], catalogue->levelWithNameExists(std::to_string(level_) + letters[i]));
  }
}

void LevelDetailPanel::layOutBoosts(const LevelMeta& level) {
  bool needed = false;
  for (const Ref<StartWithBoostButton>& toggle : boostButtons) {
    // boostrap stands to the left of the || so that it runs for every toggle. The other way round,
    // the toggles after the first that returns true would not be drawn for this level.
    if (StartWithBoostButton* button = toggle.get()) needed = button->boostrap(&level) || needed;
  }
  RectTransform* area = startWithBoostParent.get();
  if (area) area->gameObject()->setActive(needed);
  LayoutElement* layout = layoutControl.get();
  if (!layout) return;
  // Worked out from the full preferredHeight each time, so the card doesn't shrink further from
  // one showing to the next. With the template's sizes a card without boosts is 1240 - 330 = 910
  // high, which is below the 1000 where CardHeightFollower uses the tall frame.
  layout->preferredHeight = needed || !area ? preferredHeight : preferredHeight - area->rect().height;
}

void LevelDetailPanel::panelDidMoveIn() {
  LevelController* catalogue = LevelController::instance();
  // Each showing of level 1 refills the lives for as long as level 2 is still locked.
  if (level_ == 1 && catalogue && !catalogue->levelIsUnlocked(2, std::nullopt)) LifeController::refillLives();
  if (!isDocBlockLevel_) {
    const Ref<LevelDetailPanel> self(this);
    // Replaces the still pose set in panelWillMoveIn, so the character begins to wave shortly
    // after the panel has arrived.
    AnimationHelper::playAfterDelay(this, 0.75f, [self] {
      if (LevelDetailPanel* panel = self.get()) panel->characterState_ = "Character_UI_WaveHello";
    });
  }
  SoundController::playSoundEvent(moveInSound_);
  runBoostCallout();
}

void LevelDetailPanel::runBoostCallout() {
  LevelStartBoosts& boosts = LevelStartBoosts::current();
  const std::optional<std::string> boost = boosts.getBoostTypeForCallout(level_, map_);
  // The offer is made on the main map only, and only when the boosts name a type for this level.
  // The tutorial waits for the free item panel's callback, which may come late, so the lambda
  // keeps its own copy of the ID.
  if (!isMainMap() || !boost) return;
  const Ref<LevelDetailPanel> self(this);
  const std::string boostID = *boost;
  boosts.showFreeItemPanel(boostID, "tutorial", boosts.initialCount(boostID), [self, boostID] {
    if (LevelDetailPanel* panel = self.get()) panel->runBoostTutorial(boostID);
  });
}

void LevelDetailPanel::runBoostTutorial(const std::string& boostID) {
  LevelStartBoosts& boosts = LevelStartBoosts::current();
  // Marked as seen before the toggle is looked up, so the callout counts as seen even if no toggle
  // matches.
  boosts.boostCalloutSeen(boostID);
  StartWithBoostButton* toggle = nullptr;
  for (const Ref<StartWithBoostButton>& candidate : boostButtons) {
    StartWithBoostButton* button = candidate.get();
    if (button && AsciiCase::equal(button->boostType, boostID)) {
      toggle = button;
      break;
    }
  }
  if (!toggle) return;
  // The toggle has to be visible for the highlight, whatever layOutBoosts decided about it. It is
  // drawn without a level, as in BoostToggleArea::bootAll.
  toggle->gameObject()->setActive(true);
  toggle->boostrap(nullptr);
  const Ref<StartWithBoostButton> pressed(toggle);
  const Ref<LevelDetailPanel> self(this);
  auto onPress = [self, pressed] {
    // The first press ends the wait and is then passed on to the toggle, so the boost is switched
    // by the same method as on a normal press.
    if (LevelDetailPanel* panel = self.get()) panel->boostPressed_.reset();
    if (StartWithBoostButton* button = pressed.get()) button->powerupButtonWasPressed();
  };
  // While one highlight waits for its press, the bus refuses another (logged) and the first stays.
  NotificationSubscription press =
      NotificationServer::instance().subscribe(gameObject(), kBoostPressed, NotificationServer::SimpleAction(onPress));
  // Storing a refused subscription would replace the one that is still waiting.
  if (press.active()) boostPressed_ = std::move(press);
  boosts.highlightElementWithArrow(toggle->transform(), ScreenText::text("tutorialv3_press_" + boostID));
  SoundController::playSoundEvent("UI_PlayfieldHighlightShow");
}

void LevelDetailPanel::playWasPressed() {
  clearCloseHandler();
  LevelStartBoosts& boosts = LevelStartBoosts::current();
  // The queue is rebuilt from the toggles before the start gate is called; filled afterwards, the
  // boosts could miss the start of the level. Clearing it first drops what an earlier attempt left
  // behind.
  boosts.clearStartingBoosts();
  for (const Ref<StartWithBoostButton>& toggle : boostButtons) {
    StartWithBoostButton* button = toggle.get();
    if (button && button->isOn()) boosts.addStartBoost(button->boostType);
  }
  LevelStartGate::current().tryStartLevel(level_, revision_.value_or(""), map_.value_or(""));
}

// The pressed button's letter is used in place of revision_, which stays as it was.
void LevelDetailPanel::playRevisionWasPressed(const std::string& rev) {
  LevelStartGate::current().tryStartLevel(level_, rev, map_.value_or(""));
}

void LevelDetailPanel::closeButton() {
  // The handler comes off first, so that the press handed back to the button below can't lead into
  // this method again.
  clearCloseHandler();
  if (ScreenNeighbours::current().isPlayingFromHeroesJourney()) {
    if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
    return;
  }
  MenuController::clearToMain();
}

void LevelDetailPanel::panelWillReShow() {
  // A panel shown on top may have put its own handler on the shared button, or Play may have
  // removed this one.
  installCloseAction();
  for (const Ref<StartWithBoostButton>& toggle : boostButtons) {
    if (StartWithBoostButton* button = toggle.get()) button->updateOnPanelReshow();
  }
}

void LevelDetailPanel::panelWillMoveOut() { MenuController::hideButtonMask(); }

}  // namespace carom
