/*
 * Switches between an empty image, toggled as a component, and a full star, toggled as a whole
 * object.
 */
#include "meta/map/StarController.h"

#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"

namespace carom {

void StarController::show(bool isFull) {
  starIsFull = isFull;
  if (Image* empty = emptyStar.get()) empty->setEnabled(!isFull);
  if (GameObject* full = fullStar.get()) full->setActive(isFull);
  if (!isFull && !showsWhenEmpty) gameObject()->setActive(false);
}

}  // namespace carom
