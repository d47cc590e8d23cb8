/*
 * Picks the lesson steps for a level and hands them out one by one as blocks fire them. Waking
 * installs the controller in the lesson slot and fills animatedTutorialConfig from the shipped
 * asset; each level start then clears currentLevelEvents and copies in the steps of the first
 * configuration that matches. findTutorial takes steps out of that copy, so loading has to come
 * before preparing, and preparing before finding. The highlight calls go straight to
 * PlayfieldHighlightPanel and touch neither list.
 */
#include "screens/tutorials/TutorialController.h"

#include "engine/assets/AssetProxy.h"
#include "engine/assets/TextAsset.h"
#include "engine/text/AsciiCase.h"
#include "levels/catalogue/CatalogueHighestLevels.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/powerups/PlayerPowerupButton.h"
#include "screens/hud/HudNeighbours.h"
#include "screens/tutorials/PlayfieldHighlightPanel.h"

namespace carom {

void TutorialController::awake() {
  SingletonComponent<TutorialController>::awake();
  // Installed before the asset is read, so the slot is answered even when no configurations load.
  slot_ = LevelTutorials::install(*this);
  const auto shipped = AssetProxy(kBundleName, "tutorials").LoadAsset<TextAsset>(true);
  if (!shipped) {
    KDebug::LogError("[TutorialController] No lesson configurations shipped");
    return;
  }
  loadConfigurations(shipped->text);
}

bool TutorialController::loadConfigurations(std::string_view json) {
  auto list = AnimatedTutorialConfig::listFromJson(json);
  if (!list) return false;
  // Steps already copied into currentLevelEvents stay as they are until the next prepareTutorials.
  animatedTutorialConfig = std::move(*list);
  return true;
}

void TutorialController::prepareTutorials(const LevelMeta* theLevel) {
  // Cleared before the null test, so a null level leaves no steps over from the last one.
  currentLevelEvents.clear();
  if (theLevel == nullptr) return;
  HudNeighbours& events = HudNeighbours::current();
  // The current event's own id waits for the events controller; the level's map names it meanwhile.
  const bool inEvent = events.hasCurrentEvent();
  prepareTutorials(theLevel->levelNumber, theLevel->mapId, inEvent ? std::string_view(theLevel->mapId) : "",
                   inEvent && events.currentEventIsMapEvent(), CatalogueHighestLevels::shared().highestLevelUnlocked());
}

void TutorialController::prepareTutorials(int levelNumber, std::string mapId, std::string_view eventId, bool isMapEvent,
                                          int highestMainLevel) {
  currentLevelEvents.clear();
  // Both "" and "MAIN" reach isMatching as "main".
  if (mapId.empty()) mapId = "main";
  mapId = AsciiCase::toLower(mapId);
  for (const AnimatedTutorialConfig& config : animatedTutorialConfig) {
    // A skipped configuration does not end the search: a later one in priority order can still
    // match.
    if (isMapEvent && config.hasBeenPassedOnMainMap(highestMainLevel)) continue;
    if (!config.isMatching(levelNumber, mapId, eventId)) continue;
    // A copy, because findTutorial erases from it; the configuration keeps its steps for the next
    // time the level is prepared.
    currentLevelEvents = config.events;
    return;
  }
}

std::optional<AnimatedTutorialEvent> TutorialController::findTutorial(BlockController& block,
                                                                      AnimatedTutorialTrigger trigger) {
  return findTutorial(&block, trigger);
}

std::optional<AnimatedTutorialEvent> TutorialController::findTutorial(BlockController* block,
                                                                      AnimatedTutorialTrigger trigger) {
  if (block == nullptr) return std::nullopt;
  for (auto it = currentLevelEvents.begin(); it != currentLevelEvents.end(); ++it) {
    // Trigger and block type must both match. Two equal steps in the list are handed out by two
    // separate calls, in list order.
    if (it->triggerType != trigger || it->targetBlock != block->blockType) continue;
    // Moved out before the erase destroys the element. The erase also invalidates the iterator, so
    // the loop must return and not go on.
    AnimatedTutorialEvent step = std::move(*it);
    currentLevelEvents.erase(it);
    step.blockToHighlight = Ref<BlockController>(block);
    return step;
  }
  return std::nullopt;
}

// Asks the configurations and not currentLevelEvents, so the level need not be prepared first.
bool TutorialController::hasTutorialsInLevel(int levelNumber, std::string_view mapId, std::string_view eventId) const {
  const std::string map = mapId.empty() ? std::string("main") : std::string(mapId);
  for (const AnimatedTutorialConfig& config : animatedTutorialConfig) {
    if (config.isMatching(levelNumber, map, eventId)) return true;
  }
  return false;
}

std::vector<AnimatedTutorialEvent> TutorialController::allTutorials() const {
  std::vector<AnimatedTutorialEvent> all;
  for (const AnimatedTutorialConfig& config : animatedTutorialConfig)
    all.insert(all.end(), config.events.begin(), config.events.end());
  return all;
}

void TutorialController::showHighlight(const AnimatedTutorialEvent& tutorial, Action completion) {
  PlayfieldHighlightPanel::ShowHighlight(tutorial, std::move(completion));
}

void TutorialController::highlightPowerupButton(std::string_view powerupId, const std::string& text) {
  RectTransform* element = nullptr;
  for (PlayerPowerupButton* button : findObjectsOfType<PlayerPowerupButton>()) {
    // The loop does not stop at a match: with several matching buttons the last one found is
    // highlighted.
    if (AsciiCase::equal(button->powerupId, powerupId)) element = button->gameObject()->getComponent<RectTransform>();
  }
  PlayfieldHighlightPanel::highlightElementWithArrow(element, text, HighlightInfoPlacement::above, false, nullptr);
}

}  // namespace carom
