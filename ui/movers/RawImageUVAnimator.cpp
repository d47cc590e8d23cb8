/*
 * Scrolls a raw image by moving its uv rectangle: start sizes the rectangle from the picture's
 * shape, then update advances, shows and wraps the offsets.
 */
#include "ui/movers/RawImageUVAnimator.h"

#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace carom {
namespace {

float wrapped(float offset) {
  // Subtracting one repeat instead of resetting to 0 keeps the fraction, so the scroll does not
  // jump: 1.25 becomes 0.25.
  if (offset > 1.0f) return offset - 1.0f;
  if (offset < -1.0f) return offset + 1.0f;
  return offset;
}

}  // namespace

void RawImageUVAnimator::start() {
  if (!theImage) theImage = getComponent<RawImage>();
  RawImage* image = theImage.get();
  if (image == nullptr) return;
  uvOffset = image->uvRect;
  const RectTransform* box = getComponent<RectTransform>();
  const Rect area = box != nullptr ? box->rect() : Rect{0, 0, 1, 1};
  // The width follows the aspect so that repeats are as wide as high: 3 tiles on a 200 by 100 area
  // give 6.
  uvOffset.width = area.height > 0.0f ? tiles * (area.width / area.height) : tiles;
  uvOffset.height = tiles;
}

void RawImageUVAnimator::update() {
  RawImage* image = theImage.get();
  if (image == nullptr) return;
  uvOffset.x += xSpeed * Time::deltaTime();
  uvOffset.y += ySpeed * Time::deltaTime();
  image->uvRect = uvOffset;
  uvOffset.x = wrapped(uvOffset.x);
  uvOffset.y = wrapped(uvOffset.y);
}

}  // namespace carom
