#include "meta/map/MapChestButton.h"

#include "engine/config/EnvironmentController.h"
#include "meta/map/MapController.h"
#include "meta/map/MapNarrative.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "services/prompts/PostLevelPrompts.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {
namespace {

void setShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* target = object.get()) target->setActive(shown);
}

std::optional<std::string> shownMapID() {
  const MapController* map = MapController::instance();
  return map ? map->mapID() : std::nullopt;
}

}  // namespace

void MapChestButton::showLevel(bool isUnlocked) {
  // A chest nobody defined counts as opened: there is nothing to take from it.
  const auto chest = MapNarrative::current().mapChestForLevel(unlockAfterLevel, shownMapID());
  const bool opened = !chest || chest->seen;
  showChest(opened, isUnlocked);
  const bool canPress = isUnlocked && !opened;
  if (Button* button = pressable()) button->interactable = canPress;
  setShown(buttonIcon, canPress);
  setShown(buttonDisabledIcon, !canPress);
}

void MapChestButton::showChest(bool isOpen, bool isUnlocked) {
  const bool ready = isUnlocked && !isOpen;
  setShown(closedChest, !isOpen && !isUnlocked);
  setShown(readyChest, ready);
  setShown(glow, ready);
  setShown(openChest, isOpen);
  SimpleAnimator* idle = readyAnimation.get();
  if (idle == nullptr) return;
  if (ready) {
    if (!idle->animationIsPlaying()) idle->playForward();
  } else {
    idle->stop();
  }
}

void MapChestButton::levelButtonWasPressed() {
  if (SimpleAnimator* idle = readyAnimation.get()) idle->stopAndMoveToFront();
  PlayfieldSound::current().playSoundEvent(kPressSound);
  SimpleAnimator* opening = openAnimation.get();
  if (opening == nullptr) {
    chestDidOpen();
    return;
  }
  opening->stopAndMoveToFront();
  opening->goForward([self = Ref<MapChestButton>(this)] {
    if (MapChestButton* button = self.get()) button->chestDidOpen();
  });
}

void MapChestButton::chestDidOpen() {
  MapNarrative::current().tryAwardChestForLevel(unlockAfterLevel, [] {
    if (EnvironmentController::instance().boolForKey(kPromptAfterChestKey, false))
      PostLevelPrompts::current().tryShowPermissionPanel({});
  });
  setShown(openChest, true);
  setShown(glow, false);
  setShown(readyChest, false);
}

}  // namespace carom
