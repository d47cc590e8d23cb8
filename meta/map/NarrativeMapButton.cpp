/*
 * Runs a map button that opens a narrative chat, from its locked or unlocked look to the return to
 * the map. The level catalogue decides the look, and the chat's seen flag decides the shake. A
 * press shows the chat, whose closing leads to chatDidClose and then, directly or after the
 * world-completed screen, to backToTheMap. The level in unlockAfterLevel is the key for all these
 * lookups.
 */
#include "meta/map/NarrativeMapButton.h"

#include <any>

#include "economy/crafting/CraftingMapUnlocks.h"
#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/WorldMeta.h"
#include "meta/map/MapController.h"
#include "meta/map/MapNarrative.h"
#include "meta/map/NarrativeMapRozazer.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "services/prompts/PostLevelPrompts.h"
#include "ui/animation/Vibrate.h"
#include "ui/panels/MenuController.h"

namespace carom {

void NarrativeMapButton::updateDisplay() {
  LevelController* catalogue = LevelController::instance();
  // Without a catalogue the button shows as locked. This must precede the highlight update, which
  // does nothing while the icon is inactive.
  showLevel(catalogue != nullptr && catalogue->narrativeMapButtonIsUnlocked(unlockAfterLevel));
  if (catalogue != nullptr && catalogue->narrativeButtonIsShowingRozazer(unlockAfterLevel))
    NotificationServer::instance().postNotification(NarrativeMapRozazer::kTargetUpdated, std::any(Ref<GameObject>(gameObject())));
  updateHighlightAnimator();
  hasBeenUpdated = true;
}

void NarrativeMapButton::onEnable() {
  // Picks the shake up again when the object is re-enabled, but leaves it alone until the first
  // updateDisplay has run.
  if (hasBeenUpdated) updateHighlightAnimator();
}

void NarrativeMapButton::updateHighlightAnimator() {
  Vibrate* shake = highlightAnimator.get();
  const GameObject* icon = buttonIcon.get();
  if (shake == nullptr || icon == nullptr || !icon->activeInHierarchy()) return;
  const MapController* map = MapController::instance();
  const auto chat = MapNarrative::current().narrativeChatForLevel(unlockAfterLevel, map ? map->mapID() : std::nullopt);
  // Only a chat that is found and already seen stops the shake.
  if (chat && chat->seen) {
    shake->StopAnimation();
  } else {
    shake->StartAnimation();
  }
}

// Only a successful search is cached, so a call made before the icon is set returns null and a
// later one tries again.
Button* NarrativeMapButton::pressable() {
  if (!theButton) {
    GameObject* icon = buttonIcon.get();
    if (Button* found = icon ? icon->getComponentInChildren<Button>(true) : nullptr) {
      found->gameObject()->setName(gameObject()->name());
      theButton = Ref<Button>(found);
    }
  }
  return theButton.get();
}

void NarrativeMapButton::showLevel(bool isUnlocked) {
  if (Button* button = pressable()) button->interactable = isUnlocked;
  if (GameObject* icon = buttonIcon.get()) icon->setActive(isUnlocked);
  if (GameObject* disabled = buttonDisabledIcon.get()) disabled->setActive(!isUnlocked);
}

void NarrativeMapButton::levelButtonWasPressed() {
  // The callback holds a Ref instead of a bare this and tests it, because the button may be gone
  // by the time the chat closes.
  MapNarrative::current().showNarrativeChat(unlockAfterLevel, [self = Ref<NarrativeMapButton>(this)] {
    if (NarrativeMapButton* button = self.get()) button->chatDidClose();
  });
  PlayfieldSound::current().playSoundEvent("UI_Button_Press_MapLevel");
}

// A chat at a world's end completes the world with its selfie first.
void NarrativeMapButton::chatDidClose() {
  LevelController* catalogue = LevelController::instance();
  const auto world = catalogue ? catalogue->currentWorld() : nullptr;
  // If the world ends at level 20, only the button placed after level 20 can get here. The early
  // return leaves the trip back to the map to the callback, so it does not happen before the
  // completion screen is done.
  if (world && world->endLevel == unlockAfterLevel && catalogue->worldShouldComplete(*world)) {
    MapController::showWorldCompleted(*world, [self = Ref<NarrativeMapButton>(this)] {
      if (NarrativeMapButton* button = self.get()) button->backToTheMap();
    });
    updateDisplay();
    return;
  }
  backToTheMap();
}

// Back to the map, where the buttons now show the level the chat held back, unless the chat brought
// a ball pattern, whose reveal then comes first.
void NarrativeMapButton::backToTheMap() {
  const MapController* map = MapController::instance();
  const auto chat = MapNarrative::current().narrativeChatForLevel(unlockAfterLevel, map ? map->mapID() : std::nullopt);
  // When a pattern drops, the menu is not cleared, no prompt is tried and the level buttons are
  // not refreshed from here.
  if (chat && CraftingMapUnlocks::tryNarrativePatternDrop(chat->name)) {
    updateDisplay();
    return;
  }
  MenuController::clearToMain();
  // The prompt is off unless the configuration turns the key on.
  if (EnvironmentController::instance().boolForKey(kPromptAfterChatKey, false))
    PostLevelPrompts::current().tryShowPermissionPanel({});
  updateDisplay();
  if (MapController* map = MapController::instance()) map->UpdateActiveLevelButtons();
}

}  // namespace carom
