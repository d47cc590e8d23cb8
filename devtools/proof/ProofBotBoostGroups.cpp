/*
 * Adds the steps for boosts, narrative chats, level start panels, the shop, special offers and
 * tutorial texts. Where many pictures share a panel, it is opened once, its content is swapped in
 * place for each picture, and it is popped at the end; loadBasicPanel serves where each picture
 * needs a fresh opening. The chat list and the economy items are read while the list is built, so
 * they decide how many steps there are. Chats and the shop have no capture steps here: their steps
 * start a sweep from ProofBotSweeps.
 */
#include <string>
#include <vector>

#include "devtools/bot/AutotestController.h"
#include "devtools/proof/AutotestProofBot.h"
#include "devtools/proof/ProofBotSweeps.h"
#include "devtools/script/AutotestScriptController.h"
#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/EconomyItem.h"
#include "economy/offers/SpecialOfferPanel.h"
#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/EventsController.h"
#include "meta/narrative/NarrativeChatContent.h"
#include "meta/narrative/NarrativeChatHolder.h"
#include "meta/narrative/NarrativeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "playfield/powerups/InteractionPanel.h"
#include "playfield/powerups/PowerupController.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/tutorials/PlayfieldHighlightPanel.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

// The first entry is the one a panel is opened with; the loops in loadBoosts start at index 1 and
// swap in the other six.
const std::vector<std::string>& boostList() {
  static const std::vector<std::string> list{"superWumble", "canOfWumbles", "bounceVision", "mallet",
                                             "shuffler",    "bomb",         "freeze"};
  return list;
}

// A key without a text comes back as itself, so the picture shows the key instead of an empty
// label.
std::string localized(const char* key) { return LocalizationController::stringForKey(key).value_or(key); }

void forceShownItem(const std::string& item) {
  if (BuyPowerupPanel* panel = findObjectOfType<BuyPowerupPanel>()) panel->forceItemChange(item);
}

}  // namespace

void AutotestProofBot::loadBoosts() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadBoosts"); });
  const std::vector<std::string>& items = boostList();
  addAction("mapPanel", D(0.5f), [first = items.front()] { BuyPowerupPanel::showFreeItemPanel(first, "tutorial", 5, [] {}); });
  addAction("ClaimPowerupPanel", D(0.1f), [] { capture(); });
  for (std::size_t i = 1; i < items.size(); ++i) {
    // The swap and the picture share a step, so each item is photographed before the next one
    // replaces it. Seven items give seven pictures from a single opening.
    addAction("ClaimPowerupPanel", D(0.1f), [item = items[i]] {
      forceShownItem(item);
      capture();
    });
  }
  addAction("ClaimPowerupPanel", D(0.5f), [] { MenuController::popUI(); });
  // The same round for the buying panel. Its steps wait for another panel name, but forceShownItem
  // finds both panels by the one type BuyPowerupPanel.
  addAction("mapPanel", D(0.5f), [first = items.front()] { BuyPowerupPanel::showBuyItemPanel(first); });
  addAction("BuyPowerupPanel", D(0.1f), [] { capture(); });
  for (std::size_t i = 1; i < items.size(); ++i) {
    addAction("BuyPowerupPanel", D(0.1f), [item = items[i]] {
      forceShownItem(item);
      capture();
    });
  }
  addAction("BuyPowerupPanel", D(0.5f), [] { MenuController::popUI(); });
  for (const char* powerup : {"mallet", "bomb"}) {
    // Each of the two gets its own opening and closing, because the powerup is passed in when the
    // panel opens.
    loadBasicPanel("InteractionPanel", [powerup] {
      InteractionPanel::showInteractionPanel(powerup, false, [](BlockLayout*) { return false; }, [] {});
    });
  }
}

void AutotestProofBot::loadNarrativePanels() {
  std::vector<int> chatLevels;
  if (const NarrativeController* narratives = NarrativeController::instance()) {
    for (int i = 0; i < narratives->narrativeChatCount(); ++i) {
      NarrativeChatHolder* holder = narratives->narrativeChatAtIndex(i);
      if (holder == nullptr) continue;
      // The delay is cleared in the controller's own chat, through the holder's pointer, and not
      // in a copy. It happens while the list is built, so it is done before the first chat opens.
      for (NarrativeChatContent& message : holder->chatMessages) message.typingDelaySecs = 0.0f;
      // Only the number is kept, so no step holds a pointer to a chat until it runs.
      chatLevels.push_back(holder->levelNumber);
    }
  }
  addAction("mapPanel", D(0.5f), [] { logStart("loadNarrativePanels"); });
  for (const int level : chatLevels) {
    addAction("mapPanel", D(1.0f), [level] {
      KDebug::LogGreen("SHOW NARRATIVE: " + std::to_string(level));
      ProofBotSweeps::startChatSweep(level);
    });
    // The step for the next chat starts on the map, so this tap has to lead out of the chat panel.
    addAction("NarrativeChatPanel", "[TapTarget]", D(1.0f), false);
  }
}

void AutotestProofBot::loadLevelStart() {
  addAction("mapPanel", D(0.25f), [] {
    logStart("loadLevelStart");
    AutotestScriptController::setTheStateToLevel(104, 500);
    if (PowerupController* powerups = PowerupController::instance()) powerups->debugUnlockAllCallouts();
  });
  for (const LevelObjectiveMode mode : {LevelObjectiveMode::clearAll, LevelObjectiveMode::pinatas, LevelObjectiveMode::painting,
                                        LevelObjectiveMode::pineapples, LevelObjectiveMode::oozes, LevelObjectiveMode::gems}) {
    loadBasicPanel("LevelDetailPanel", [mode] {
      LevelController* levels = LevelController::instance();
      if (levels == nullptr) return;
      // showLevelDetail takes a number and a map but no mode, so the mode is written into level 50
      // before the panel opens. One level serves all six modes this way.
      if (const LevelController::LevelRef level = levels->levelWithNumber(50, "", "main")) level->objectiveMode = mode;
      LevelDetailPanel::showLevelDetail(50, "", "main");
    });
  }
  addAction("mapPanel", D(0.25f), [] {
    EventsController* events = EventsController::instance();
    if (events == nullptr) return;
    // loadGameOver, earlier in the pass, marks the current event as paid. The active event and its
    // state are dropped before the event is forced on again, so that it opens with its buy-in
    // panel, which the next two steps wait for.
    events->unloadActiveEvent();
    events->clearEventState();
    EventsController::forceEventActive(ThreeStageEventForTest);
    events->showThreeStageEvent(ThreeStageEventForTest);
  });
  addAction(EventsController::kBuyInPanel, D(0.25f), [] { capture(); });
  addAction(EventsController::kBuyInPanel, D(1.0f), [] { MenuController::popUI(); });
}

void AutotestProofBot::loadShop() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadShop"); });
  addAction("mapPanel", "[Shop]", D(1.0f), false);
  // The sweep can start only once the shop is up, hence a step of its own on the shop panel after
  // the button press.
  addAction("shopPanel", D(1.0f), [] { ProofBotSweeps::startShopSweep(); });
  addAction("shopPanel", "[CloseButton]", D(0.5f), false);
}

void AutotestProofBot::loadSpecialOffers() {
  addAction("mapPanel", D(0.5f), [] {
    logStart("loadSpecialOffers");
    // The level and the two unlocks are set one step before the offer opens, so that the panel
    // finds them in place.
    AutotestScriptController::setTheStateToLevel(48, 500);
    GameStateController::unlockItem(GameStateLocks::firstIngredient);
    GameStateController::unlockItem(GameStateLocks::firstPattern);
  });
  addAction("mapPanel", D(0.5f), [] { SpecialOfferPanel::showOffer(true); });
  if (const EconomyController* economy = EconomyController::instance()) {
    for (const EconomyItem& item : economy->allEconomyItems()) {
      // Items that are not sold as specials get no step, so the number of pictures follows the
      // catalogue as it was when the list was built.
      if (!item.availableInSpecials) continue;
      // The ID is copied into the step, which then does not depend on the catalogue entry the loop
      // refers to.
      addAction("SpecialOfferPanel", D(0.3f), [id = item.itemID] {
        if (SpecialOfferPanel* panel = findObjectOfType<SpecialOfferPanel>()) panel->forceItemChange(id);
        capture();
      });
    }
  }
  // Added even when there were no items to show, because the panel has been opened in either case.
  addAction("SpecialOfferPanel", D(0.5f), [] { MenuController::popUI(); });
}

void AutotestProofBot::loadV3Tutes() {
  // The steps keep bare pointers to these keys; that holds because string literals live as long as
  // the program.
  static const std::vector<const char*> keys{
      "tutorialv3_press_bouncevision", "tutorialv3_press_canofballs", "tutorialv3_intro_block",
      "tutorialv3_intro_wumble",       "tutorialv3_press_superWumble", "tutorialv3_wumble_block",
      "tutorialv3_ball_counter",       "tutorialv3_catch",             "tutorialv3_starchest",
      "tutorialv3_drag_aim",           "tutorialv3_fastforward",       "tutorialv3_press_bomb",
      "tutorialv3_press_mallet",       "tutorialv3_press_shuffler",    "tutorialv3_press_freeze",
      "tutorialv3_bomb",               "tutorialv3_freeze",            "crafting_intro_ingredient_description",
      "crafting_intro_press_pattern_button", "crafting_intro_create_pattern", "events_intro_press_play_daily",
      "events_intro_press_events"};
  addAction("mapPanel", D(0.5f), [] { logStart("loadV3Tutes"); });
  // The highlight is given the bot's own transform, or null when there is no bot. Only the text
  // matters for these pictures, so one rectangle serves all the keys.
  addAction("mapPanel", D(1.5f), [first = keys.front()] {
    AutotestController* bot = AutotestController::instance();
    PlayfieldHighlightPanel::showHighlight(bot ? bot->transform() : nullptr, Rect{0, 0, 7, 5}, localized(first),
                                           HighlightInfoPlacement::above, [] {});
  });
  addAction("PlayfieldHighlightPanel", D(0.1f), [] { capture(); });
  for (std::size_t i = 1; i < keys.size(); ++i) {
    addAction("PlayfieldHighlightPanel", D(0.1f), [key = keys[i]] {
      // The text is looked up when the step runs, after setupState has switched the language.
      // Looked up while the list is built, it would be in the same language in all passes.
      if (PlayfieldHighlightPanel* panel = findObjectOfType<PlayfieldHighlightPanel>()) panel->forceLabelChange(localized(key));
      capture();
    });
  }
  addAction("PlayfieldHighlightPanel", D(0.5f), [] { MenuController::popUI(); });
}

}  // namespace carom
