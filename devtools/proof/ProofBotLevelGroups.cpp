/*
 * Adds the steps for chests, patterns, the screens that end a level, free gifts, dailies and error
 * panels. Result screens are shown without playing: a step sets the director up for a level,
 * awards a score where one is needed and then opens the panel, in that order. Steps that depend on
 * saved state or configuration write it just before the panel opens, and loadPatterns puts the
 * setting it changes back afterwards. In loadGameOver the state of the three-stage event carries
 * over from one step to the next.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "devtools/proof/AutotestProofBot.h"
#include "devtools/script/AutotestScriptController.h"
#include "economy/chestreveal/ChestOpenPanel.h"
#include "economy/crafting/CraftingController.h"
#include "economy/crafting/panels/CraftingPatternUnlockPanel.h"
#include "economy/freegift/FreeGiftCrateButton.h"
#include "economy/freegift/FreeGiftPanel.h"
#include "economy/hearts/RefillHeartsFailOffer.h"
#include "economy/offers/PatternPurchasePanel.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/powerups/PowerBoostFailOffer.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/device/Preferences.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/PowerupController.h"
#include "screens/continue/ContinuePanel.h"
#include "screens/dailies/DailySeededInfoPanel.h"
#include "screens/failure/GameOverPanel.h"
#include "screens/hints/GameHint.h"
#include "screens/hints/HintsController.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "services/adverts/AdSkippedErrorPanel.h"
#include "services/adverts/AdUnavailableErrorPanel.h"
#include "services/redeem/SupportRedeemPanel.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kMainMapId = "main";
constexpr const char* kWumbleOfferLevelKey = "wumble ball iap offer level threshold";

// Looked up afresh by each step, since the panel is opened by an earlier step and does not last
// for the whole list.
GameOverPanel* failPanel() { return findObjectOfType<GameOverPanel>(); }

// The director set up for a level, as the game does before it starts one.
void setUpLevel(int number, const std::string& map) {
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->gameShouldClear(number, "", map);
}

// Awards the score the level itself asks for that star, so the numbers follow the level data. Call
// it after setUpLevel, because the award goes to the run the director holds at that moment. With
// no such level, or a controller absent, nothing is awarded.
void awardStarScore(int number, const std::string& map, int star) {
  LevelController* levels = LevelController::instance();
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (levels == nullptr || director == nullptr) return;
  if (const LevelController::LevelRef level = levels->levelWithNumber(number, std::nullopt, map)) {
    director->scoring().awardScore(level->scoreNeededForStar(star));
  }
}

std::string dailyChallengeMap() {
  return EnvironmentController::instance().objectForKey("daily challenge map").value_or("");
}

// Today's daily seeded event made current with its info panel open, as the game's own step does
// while the backend is on; this run has switched the backend off, and that step then refuses.
void showTodaysDailySeeded() {
  EventsController* events = EventsController::instance();
  if (events == nullptr) return;
  for (const std::shared_ptr<TimedEventMeta>& event : events->dailySeededEvents()) {
    // The first event that can be played today is taken and the rest are ignored.
    if (!event->isEventAvailableToPlay()) continue;
    // The event is made active before its panel opens, so the panel and the tier lookup find it
    // current.
    events->setActiveEvent(event);
    MenuController::showUI(DailySeededInfoPanel::kPanelName, events->dailies().getDailySeededTier());
    return;
  }
  KDebug::LogError("[AutotestProofBot] No daily seeded event is on today");
}

}  // namespace

// Adds three steps that start and end on the map, so calls can follow one another with different
// keys. The popup gets empty callbacks and is answered with its own No button.
void AutotestProofBot::loadAreYouSure(std::string key) {
  addAction("mapPanel", D(1.0f), [key] {
    AreYouSurePopup::showAreYouSure(key, std::nullopt, std::nullopt, std::nullopt, {}, {});
  });
  addAction("AreYouSure", D(0.25f), [] { capture(); });
  addAction("AreYouSure", "[No]", D(1.0f), false);
}

// Works only between the steps that open and close the fail panel: it neither opens nor pops it,
// and both of its steps start on that panel.
void AutotestProofBot::loadGameOverBoostOffer(std::string itemID) {
  // The waits here are plain numbers, not multiples of the standard delay: 0.1 stays 0.1, where
  // D(0.1f) would be 0.2.
  addAction("GameFailPanel", 0.1f, [itemID] {
    GameOverPanel* panel = failPanel();
    PowerupController* powerups = PowerupController::instance();
    if (panel == nullptr || powerups == nullptr) return;
    // The offer from the previous call is still up, so it is hidden first and each picture shows a
    // single offer.
    panel->hideAllOffers();
    PowerBoostFailOffer* offer = panel->powerBoostOffer.get();
    if (offer == nullptr) return;
    // Boosts and powerups are kept apart in the controller and have separate lookups and separate
    // show methods, so the ID has to be sorted first.
    if (PowerupController::isBoost(itemID)) {
      offer->showBoost(powerups->boostWithID(itemID));
    } else {
      offer->showPowerup(powerups->getPowerup(itemID));
    }
  });
  addAction("GameFailPanel", 0.1f, [] { capture(); });
}

void AutotestProofBot::loadChest() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadChest"); });
  addAction("mapPanel", D(1.0f), [] {
    // The contents are written out and not drawn, so each language pass photographs the same six
    // rewards.
    ChestOpenPanel::showChestOpen({"coins:10", "mallet:3", "bouncevision:7", "superWumble:3", "bomb:3", "shuffler:3"},
                                  "fake", BoxType::star, {});
  });
  addAction("ChestOpenPanel", D(0.25f), [] { capture(); });
  // The wait of 7 does not go through D, which would make it 14 at the standard delay of 2.
  addAction("ChestOpenPanel", "[OpenButton]", 7.0f, false);
  // The second picture shows the chest after opening and has to come before the claim, which
  // leaves the panel.
  addAction("ChestOpenPanel", D(0.25f), [] { capture(); });
  addAction("ChestOpenPanel", "[ClaimButton]", D(1.0f), false);
}

void AutotestProofBot::loadPatterns() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadPatterns"); });
  const CraftingController* crafting = CraftingController::instance();
  const std::vector<std::string> patterns = crafting ? crafting->allPatternIDs() : std::vector<std::string>{};
  // An empty list has no front element, and the steps below would wait for a panel that was not
  // opened.
  if (!patterns.empty()) {
    addAction("mapPanel", D(1.0f), [first = patterns.front()] { CraftingPatternUnlockPanel::showPatternUnlockPanel(first); });
    // This loop includes the first pattern, because the opening step takes no picture: three
    // patterns give three pictures.
    for (const std::string& pattern : patterns) {
      // The change and the picture are separate steps, so the picture is not taken in the same
      // step that changes the pattern.
      addAction("CraftingPatternUnlockPanel", D(0.01f), [pattern] {
        if (CraftingPatternUnlockPanel* panel = findObjectOfType<CraftingPatternUnlockPanel>()) panel->updatePattern(pattern);
      });
      addAction("CraftingPatternUnlockPanel", D(0.1f), [] { capture(); });
    }
    addAction("CraftingPatternUnlockPanel", D(1.0f), [] { MenuController::popUI(); });
  }
  loadBasicPanel("CraftingIntroPanel", [] { MenuController::showUI("CraftingIntroPanel"); });
  // The offer as its map button opens it: running, with its time left. The pass plays at level 3,
  // below the offer's level, so the level stands at 0 while the panel is photographed; the popup the
  // start asks for is not wanted.
  auto threshold = std::make_shared<std::optional<std::string>>();
  // The two steps share the old setting through the pointer: this one fills it when it runs and
  // the closing one reads it. A captured value would be the empty one from the time the list was
  // built.
  addAction("mapPanel", D(0.75f), [threshold] {
    EnvironmentController& config = EnvironmentController::instance();
    *threshold = config.objectForKey(kWumbleOfferLevelKey);
    // The old value has been saved just above, and the offer is tried only after this. Otherwise
    // the old level would be lost, or the offer would be measured against it.
    config.addEnvironmentValueForKey("0", kWumbleOfferLevelKey);
    if (SpecialOfferController* offers = SpecialOfferController::instance())
      offers->tryActivateSpecialWumbleBallOffer();
    // Deleted after the offer has been tried, since that is what sets the key.
    Preferences::device().deleteKey(MapPanel::kWumbleOfferCalloutKey);
    PatternPurchasePanel::showPatternToPurchase(false);
  });
  addAction("PatternPurchasePanel", D(0.1f), [] { capture(); });
  // The level goes back first, so the map the panel uncovers shows no offer button.
  addAction("PatternPurchasePanel", D(0.25f), [threshold] {
    // If the key had no value before, an empty optional is handed back, not the "0" of this group.
    EnvironmentController::instance().addEnvironmentValueForKey(*threshold, kWumbleOfferLevelKey);
    MenuController::popUI();
  });
}

void AutotestProofBot::loadGameOver() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadGameOver"); });
  addAction("mapPanel", D(1.0f), [] {
    // The director needs its level before the panel opens, because showUI is given no level.
    setUpLevel(50, kMainMapId);
    MenuController::showUI(GameOverPanel::kPanelName);
  });
  addAction("GameFailPanel", D(1.0f), [] {
    // A step of its own after the opening, so the first picture shows the panel without offers.
    if (GameOverPanel* panel = failPanel()) panel->hideAllOffers();
  });
  addAction("GameFailPanel", D(0.5f), [] { capture(); });
  // Each name adds two steps on the fail panel that is already open, which makes fourteen steps
  // for the seven offers.
  for (const char* offer : {"bounceVision", "canOfWumbles", "superWumble", "shuffler", "mallet", "freeze", "bomb"}) {
    loadGameOverBoostOffer(offer);
  }
  addAction("GameFailPanel", D(0.1f), [] {
    GameOverPanel* panel = failPanel();
    if (panel == nullptr) return;
    panel->hideAllOffers();
    if (RefillHeartsFailOffer* refill = panel->refillOffer.get()) refill->showOffer();
  });
  addAction("GameFailPanel", D(0.1f), [] { capture(); });
  const HintsController* hints = HintsController::instance();
  // The count is taken while the list is built and fixes the number of steps. Each step checks its
  // index again when it runs, so a list that has become shorter is not read past its end.
  const std::size_t hintCount = hints ? hints->gameHints.size() : 0;
  for (std::size_t i = 0; i < hintCount; ++i) {
    addAction("GameFailPanel", D(0.01f), [i] {
      GameOverPanel* panel = failPanel();
      const HintsController* all = HintsController::instance();
      if (panel == nullptr || all == nullptr || i >= all->gameHints.size()) return;
      panel->hideAllOffers();
      // Switched on after the offers are hidden, so the hint is what the picture shows.
      setActive(panel->hintLabelParent, true);
      if (Text* label = panel->hintLabel.get()) label->text = all->gameHints[i]->Content();
    });
    addAction("GameFailPanel", 0.1f, [] { capture(); });
  }
  addAction("GameFailPanel", D(1.0f), [] { MenuController::popUI(); });
  loadBasicPanel("ContinuePanel", [] { ContinuePanel::showContinuePanel(100, true); });
  loadBasicPanel("ContinuePanel", [] { ContinuePanel::showContinuePanel(100, false); });
  for (int star = 1; star <= 3; ++star) {
    // Level 50 is set up again for each star count, so each award belongs to its own run. The
    // three rounds give the screens for one, two and three stars.
    loadBasicPanel("GameSuccessPanel", [star] {
      setUpLevel(50, kMainMapId);
      awardStarScore(50, kMainMapId, star);
      GameSuccessPanel::showGameSuccess(true);
    });
  }
  // The same screen for level 1 of the daily challenge map. The map name is read from the
  // configuration when the step runs.
  loadBasicPanel("GameSuccessPanel", [] {
    setUpLevel(1, dailyChallengeMap());
    awardStarScore(1, dailyChallengeMap(), 3);
    GameSuccessPanel::showGameSuccess(true);
  });
  loadBasicPanel("GameSuccessPanel", [] {
    if (EventsController* events = EventsController::instance()) {
      // Progress goes back to the start before the first stage is shown as won; the loop below
      // then moves it forward.
      events->resetThreeStageEventLevelProgress(ThreeStageEventForTest);
      // A paid run: unpaid, every stage's screen gives way to the buy-in, which loadLevelStart shows.
      if (events->currentEvent) events->currentEvent->playerDidPayEntryFee();
    }
    setUpLevel(1, ThreeStageMapForTest);
    awardStarScore(1, ThreeStageMapForTest, 3);
    GameSuccessPanel::showGameSuccess(true);
  });
  // Progress and level are set separately: level 2 is shown with progress 1 and again with
  // progress 2, then level 3 with progress 3. Level 1 has had its picture in the step above.
  for (const auto& [progress, level] : {std::pair{1, 2}, std::pair{2, 2}, std::pair{3, 3}}) {
    // The names are captured with initialisers because C++17 does not let a lambda capture
    // structured bindings directly.
    loadBasicPanel("GameSuccessPanel", [progress = progress, level = level] {
      if (EventsController* events = EventsController::instance()) events->setThreeStageProgress(progress);
      setUpLevel(level, ThreeStageMapForTest);
      awardStarScore(level, ThreeStageMapForTest, 3);
      GameSuccessPanel::showGameSuccess(true);
    });
  }
  loadBasicPanel("ThreeStageEventLostProgress", [] { MenuController::showUI(EventsController::kLostProgressPanel); });
}

void AutotestProofBot::loadFreeGift() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadFreeGift"); });
  addAction("mapPanel", D(1.0f), [] {
    GameStateController::unlockItem(GameStateLocks::freeGifts);
    const StateDateTime earliest{};
    // A date and an integer are written for each of two kinds of gift. Each pass claims a gift, so
    // without this the record of the previous pass could still hold the next gift back.
    GameStateController::setPlayerDateTimeForKey("tcgiftlastdrop", earliest);
    GameStateController::setPlayerDateTimeForKey("tcgiftlastdropad_offer", earliest);
    GameStateController::setPlayerIntForKey("tcgiftlastdrop_int", INT32_MIN);
    GameStateController::setPlayerIntForKey("tcgiftlastdrop_intad_offer", INT32_MIN);
    FreeGiftPanel::showFreeGift();
  });
  addAction("FreeGiftPanel", D(0.25f), [] { capture(); });
  // The crates are copies of one template without names of their own: the third one is pressed.
  addAction("FreeGiftPanel", D(1.0f), [] {
    std::vector<FreeGiftCrateButton*> crates = findObjectsOfType<FreeGiftCrateButton>();
    // The search is not relied on for order, so the crates are sorted by their place under the
    // parent. Found as 2, 0, 1 they become 0, 1, 2, and crates[2] is the same crate in each pass.
    // With fewer than three crates none is pressed.
    std::sort(crates.begin(), crates.end(), [](const FreeGiftCrateButton* a, const FreeGiftCrateButton* b) {
      return a->transform()->siblingIndex() < b->transform()->siblingIndex();
    });
    if (crates.size() >= 3) crates[2]->buttonWasPressed();
  });
  addAction("FreeGiftPanel", D(0.25f), [] { capture(); });
  // The claim comes after the picture of the opened crate, and one more picture follows before the
  // panel is popped.
  addAction("FreeGiftPanel", "[ClaimButton]", D(2.0f), false);
  addAction("FreeGiftPanel", D(0.25f), [] { capture(); });
  addAction("FreeGiftPanel", D(2.0f), [] { MenuController::popUI(); });
}

void AutotestProofBot::loadDailies() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadDailies"); });
  addAction("mapPanel", "[Options]", D(1.0f), false);
  // As in setupState, the level changes while the options menu covers the map, and the map comes
  // back when the menu is closed.
  addAction("optionsMenu", D(0.5f), [] { AutotestScriptController::setTheStateToLevel(79, 500); });
  addAction("optionsMenu", "[CloseButton]", D(1.0f), false);
  loadBasicPanel("DailyChallengeInfoPanel", [] {
    setUpLevel(1, dailyChallengeMap());
    if (EventsController* events = EventsController::instance()) events->dailies().showDailyChallengeEvent();
  });
  // The fail panel again, this time with the director set to the daily challenge map instead of
  // the main one.
  loadBasicPanel("GameFailPanel", [] {
    setUpLevel(1, dailyChallengeMap());
    MenuController::showUI(GameOverPanel::kPanelName);
  });
  loadBasicPanel(DailySeededInfoPanel::kPanelName, [] { showTodaysDailySeeded(); });
  loadBasicPanel("DailySeededSuccessPanel", [] { MenuController::showUI("DailySeededSuccessPanel", true); });
}

void AutotestProofBot::loadErrorPanels() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadErrorPanels"); });
  // The ad panels have longer waits than loadBasicPanel gives: D(1.0f) is 2 on the map, where
  // D(0.75f) would be 1.5.
  addAction("mapPanel", D(1.0f), [] { AdSkippedErrorPanel::showAdSkippedError([] {}); });
  addAction("AdSkippedError", D(0.25f), [] { capture(); });
  addAction("AdSkippedError", D(1.0f), [] { MenuController::popUI(); });
  addAction("mapPanel", D(1.0f), [] { AdUnavailableErrorPanel::showAdUnavailableError([] {}); });
  addAction("AdUnavailableError", D(0.25f), [] { capture(); });
  addAction("AdUnavailableError", D(1.0f), [] { MenuController::popUI(); });
  for (const char* key : {"exit_session_three_stage_event_are_you_sure", "exit_session_infinite_are_you_sure",
                          "exit_session_are_you_sure", "MENU_LABEL_QUIT_CONFIRM"}) {
    loadAreYouSure(key);
  }
  // The message is passed in when the panel opens, so each of the four outcomes has its own
  // opening, picture and pop.
  for (const char* message : {"support_success", "support_fail_not_found", "support_fail_claimed", "support_fail_generic"}) {
    loadBasicPanel(SupportRedeemPanel::kPanelName, [message] { SupportRedeemPanel::showRedeemPanel(message, {}); });
  }
}

}  // namespace carom
