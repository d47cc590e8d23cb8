/*
 * Draws a fill bar by resizing the front rectangle and shifting it against the back one. The
 * overload with counts goes through the one with a fraction, which empties the label, so it writes
 * its own label text afterwards.
 */
#include "ui/controls/BasicFillImageRectangle.h"

#include <string>

#include "platform/core/GameObject.h"

namespace carom {

void BasicFillImageRectangle::setFillValue(float fraction) {
  RectTransform* back = imageBack.get();
  RectTransform* front = imageFront.get();
  if (back && front) {
    const float width = back->rect().width;
    front->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width * fraction);
    Vector3 position = front->transform()->localPosition();
    // Shifts the front left by half the width it lacks, which lines up the left edges when both
    // pivots are centred. A back 200 wide at fraction 0.25 gives a front of 50, placed (200 - 50)
    // / 2 = 75 to the left.
    position.x = back->transform()->localPosition().x - (width - width * fraction) / 2.0f;
    front->transform()->setLocalPosition(position);
  }
  show(true);
  if (Text* label = amountLabel.get()) label->text.clear();
}

void BasicFillImageRectangle::setFillValue(int current, int total) {
  // Keeps the division below from a zero total.
  if (total == 0) {
    setFillValue(0.0f);
    return;
  }
  setFillValue(static_cast<float>(current) / static_cast<float>(total));
  if (Text* label = amountLabel.get()) label->text = std::to_string(current) + "/" + std::to_string(total);
}

void BasicFillImageRectangle::show(bool visible) {
  for (const Ref<RectTransform>& image : {imageBack, imageFront}) {
    if (RectTransform* rect = image.get()) rect->gameObject()->setActive(visible);
  }
}

}  // namespace carom
