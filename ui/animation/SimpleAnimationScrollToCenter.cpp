/*
 * Works out a start and an end position for the container, then moves it between them by the
 * curve. Setting the duration or the direction recomputes both from where the container stands at
 * that moment, so doing either in mid-play restarts the path from there.
 */
#include "ui/animation/SimpleAnimationScrollToCenter.h"

#include "engine/scheduling/AnimationHelper.h"

namespace carom {

void SimpleAnimationScrollToCenter::setDuration(float time) {
  duration = time;
  computePath();
}

void SimpleAnimationScrollToCenter::setDirection(bool forward) {
  currentDirectionForward = forward;
  computePath();
}

void SimpleAnimationScrollToCenter::computePath() {
  Transform* container = scrollContainer.get();
  Transform* object = objectToPutInCenter.get();
  Transform* centre = centerPoint.get();
  if (container == nullptr) return;
  scrollStart = container->localPosition();
  // Start and end are equal until an offset is added, so a missing object or centre holds the
  // container in place.
  scrollDestination = scrollStart;
  if (object == nullptr || centre == nullptr) return;
  // The offset is measured in the world and turned into the container's own space.
  const float offsetY = vertical ? centre->position().y - object->position().y : 0.0f;
  // The offset points from object to centre: a centre at y 5 and an object at y 2 give 3 in the
  // world.
  if (vertical) scrollDestination.y += container->inverseTransformVector({0.0f, offsetY}).y;
  if (horizontal) {
    // offsetY goes in too because, in a rotated container, a world y offset also has a local x
    // part.
    scrollDestination.x += container->inverseTransformVector({centre->position().x - object->position().x, offsetY}).x;
  }
}

void SimpleAnimationScrollToCenter::moveToTime(float time) {
  Transform* container = scrollContainer.get();
  if (container == nullptr || !currentDirectionForward) return;
  // Nothing is clamped, so a curve value of 1.1 overshoots the destination by a tenth of the path.
  container->setLocalPosition(AnimationHelper::lerpNoClamp(scrollStart, scrollDestination, movementCurve.evaluate(time)));
}

}  // namespace carom
