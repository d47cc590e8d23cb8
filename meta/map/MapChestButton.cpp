/*
 * Shows a map chest as closed, ready or opened and runs its opening. showLevel takes the opened
 * state from the narrative and the unlocked state from its caller, then sets the chest's look and
 * whether it can be pressed. A press plays the sound and the open animation, and chestDidOpen
 * hands out the chest when that animation ends.
 */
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


// No value stands for the main map, and is also the answer while there is no map controller.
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
  setActive(buttonIcon, canPress);
  setActive(buttonDisabledIcon, !canPress);
}

// Exactly one of the closed, ready and open chests is shown, and an opened chest stays open
// whatever isUnlocked says.
void MapChestButton::showChest(bool isOpen, bool isUnlocked) {
  const bool ready = isUnlocked && !isOpen;
  setActive(closedChest, !isOpen && !isUnlocked);
  setActive(readyChest, ready);
  setActive(glow, ready);
  setActive(openChest, isOpen);
  SimpleAnimator* idle = readyAnimation.get();
  if (idle == nullptr) return;
  if (ready) {
    // A refresh while the chest is already bobbing must not start the animation again.
    if (!idle->animationIsPlaying()) idle->playForward();
  } else {
    idle->stop();
  }
}

void MapChestButton::levelButtonWasPressed() {
  if (SimpleAnimator* idle = readyAnimation.get()) idle->stopAndMoveToFront();
  PlayfieldSound::current().playSoundEvent(kPressSound);
  SimpleAnimator* opening = openAnimation.get();
  // Without an open animation the chest is awarded at once, as no end of animation would come to
  // do it.
  if (opening == nullptr) {
    chestDidOpen();
    return;
  }
  opening->stopAndMoveToFront();
  opening->goForward([self = Ref<MapChestButton>(this)] {
    if (MapChestButton* button = self.get()) button->chestDidOpen();
  });
}

// Sets the opened look itself, without waiting for the next showLevel.
void MapChestButton::chestDidOpen() {
  MapNarrative::current().tryAwardChestForLevel(unlockAfterLevel, [] {
    if (EnvironmentController::instance().boolForKey(kPromptAfterChestKey, false))
      PostLevelPrompts::current().tryShowPermissionPanel({});
  });
  setActive(openChest, true);
  setActive(glow, false);
  setActive(readyChest, false);
}

}  // namespace carom
