/*
 * Swaps the heart picture by switching every picture off and then one back on, so two are not left
 * showing together. Unassigned pictures are skipped.
 */
#include "economy/hearts/HeartDisplay.h"

#include <cmath>

namespace carom {

void HeartDisplay::showStandard(float fillvalue) {
  // A fill from a division by nothing must not leave the last picture standing.
  if (!std::isfinite(fillvalue)) fillvalue = 0.0f;
  // The initial lastFill of -1 lies outside the fill range, so the first fill is drawn even when
  // it is 0.
  if (fillvalue == lastFill) return;
  lastFill = fillvalue;
  hideAllPictures();
  gameObject()->setActive(true);
  // The bounds are tested in order, so each branch relies on the earlier ones: 0.04 shows empty,
  // 0.3 partial1, 0.5 partial2, 0.7 partial3, 0.9 partial4 and 0.999 full.
  if (fillvalue < 0.05f) {
    show(emptyStandard);
  } else if (fillvalue >= 0.999f) {
    show(fullStandard);
  } else if (fillvalue < 0.4f) {
    show(partial1);
  } else if (fillvalue < 0.6f) {
    show(partial2);
  } else if (fillvalue < 0.8f) {
    show(partial3);
  } else {
    show(partial4);
  }
}

void HeartDisplay::showSpecial() {
  hideAllPictures();
  show(fullSpecial);
}

void HeartDisplay::hide() {
  gameObject()->setActive(false);
  hideAllPictures();
}

void HeartDisplay::hideAllPictures() {
  for (const Ref<GameObject>* picture :
       {&fullStandard, &fullSpecial, &emptyStandard, &partial1, &partial2, &partial3, &partial4}) {
    if (GameObject* object = picture->get()) object->setActive(false);
  }
}

void HeartDisplay::show(const Ref<GameObject>& picture) {
  if (GameObject* object = picture.get()) object->setActive(true);
}

}  // namespace carom
