/*
 * Switches one star between its empty and filled objects. No separate flag is kept: the filled
 * object's active state is the record that isFilled reads, so FillStar tints, swaps and plays its
 * sound once, and Reset arms it again.
 */
#include "screens/hud/StarGaugeStar.h"

#include <string>

#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "ui/audio/SoundController.h"

namespace carom {

bool StarGaugeStar::isFilled() const {
  const GameObject* filled = filledStar.get();
  return filled != nullptr && filled->activeSelf();
}

void StarGaugeStar::FillStar(int trackedStarCount) {
  if (isFilled()) return;
  // The tint outlasts this call; restoreDefaultTint or Reset takes it off.
  if (Image* image = star.get()) image->color = overlayTint;
  if (GameObject* filled = filledStar.get()) filled->setActive(true);
  if (GameObject* empty = emptyStar.get()) empty->setActive(false);
  SoundController::playSoundEvent("UI_LevelProgress_Star" + std::to_string(trackedStarCount));
}

void StarGaugeStar::Reset() {
  if (GameObject* filled = filledStar.get()) filled->setActive(false);
  if (GameObject* empty = emptyStar.get()) empty->setActive(true);
  restoreDefaultTint();
}

void StarGaugeStar::restoreDefaultTint() {
  if (Image* image = star.get()) image->color = defaultTint;
}

}  // namespace carom
