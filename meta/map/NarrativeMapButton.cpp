#include "meta/map/NarrativeMapButton.h"

#include <string>

#include "engine/logging/KDebug.h"
#include "levels/catalogue/LevelController.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "playfield/director/services/PlayfieldSound.h"

namespace carom {

void NarrativeMapButton::updateDisplay() {
  LevelController* catalogue = LevelController::instance();
  showLevel(catalogue != nullptr && catalogue->narrativeMapButtonIsUnlocked(unlockAfterLevel));
  hasBeenUpdated = true;
}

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
  PlayfieldSound::current().playSoundEvent("UI_Button_Press_MapLevel");
  KDebug::Log("[NarrativeMapButton] No chat stands after level " + std::to_string(unlockAfterLevel));
}

}  // namespace carom
