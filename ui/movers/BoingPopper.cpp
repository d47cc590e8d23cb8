/*
 * Runs two scale tweens back to back on a transform: start to middle, then middle to end. The
 * public entry points choose the scales and split the time, while a shared list of object ids
 * refuses a second boing on an object until the first has finished.
 */
#include "ui/movers/BoingPopper.h"

#include <algorithm>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

Vector3 clampedLerp(Vector3 from, Vector3 to, float t) {
  return AnimationHelper::lerpNoClamp(from, to, std::clamp(t, 0.0f, 1.0f));
}

}  // namespace

std::vector<ObjectId>& BoingPopper::itemsPopping() {
  static std::vector<ObjectId> popping;
  return popping;
}

bool BoingPopper::isPopping(const Transform* theItem) {
  if (theItem == nullptr) return false;
  const auto& popping = itemsPopping();
  return std::find(popping.begin(), popping.end(), theItem->objectId()) != popping.end();
}

bool BoingPopper::boingPop(Transform* theItem, float scale, float time, Completion complete) {
  if (theItem == nullptr) return false;
  const Vector3 start = theItem->localScale();
  // A time of 0.3 gives 0.15 s to the middle scale and 0.15 s back.
  return run(theItem, start, start * scale, start, time * 0.5f, time * 0.5f, std::move(complete));
}

bool BoingPopper::boingShrink(Transform* theItem, float scale, float time, Completion complete) {
  if (theItem == nullptr) return false;
  const Vector3 start = theItem->localScale();
  const Vector3 end{kVanishedScale, kVanishedScale, kVanishedScale};
  // One third of the time goes to the middle scale and two thirds to vanishing: 0.3 s splits into
  // 0.1 s and 0.2 s.
  return run(theItem, start, start * scale, end, time / 3.0f, time / 3.0f * 2.0f, std::move(complete));
}

bool BoingPopper::boingGrow(Transform* theItem, float scale, float time, Completion complete) {
  if (theItem == nullptr) return false;
  // The current scale is the target, so the object must already have its full size when this is
  // called.
  const Vector3 end = theItem->localScale();
  const Vector3 start{kGrowStartScale, kGrowStartScale, kGrowStartScale};
  return run(theItem, start, end * scale, end, time / 3.0f, time / 3.0f * 2.0f, std::move(complete));
}

bool BoingPopper::run(Transform* theItem, Vector3 start, Vector3 mid, Vector3 end, float firstTime, float secondTime,
                      Completion complete) {
  if (isPopping(theItem)) return false;
  const ObjectId id = theItem->objectId();
  itemsPopping().push_back(id);
  // The object may be gone before the tweens end, so they hold a Ref and check it at each use. The
  // id is copied because the list entry must be erased even then.
  const Ref<Transform> item(theItem);
  const auto setScale = [item](Vector3 from, Vector3 to) {
    return [item, from, to](float t) {
      if (Transform* shown = item.get()) shown->setLocalScale(clampedLerp(from, to, t));
    };
  };
  const auto finish = [item, id, end, complete]() {
    if (Transform* shown = item.get()) shown->setLocalScale(end);
    // The id leaves the list before the completion runs, so the completion may start another boing
    // on the same transform.
    std::erase(itemsPopping(), id);
    if (complete) complete();
  };
  AnimationHelper::lerpMe(firstTime, setScale(start, mid), [secondTime, setScale, mid, end, finish]() {
    AnimationHelper::lerpMe(secondTime, setScale(mid, end), finish);
  });
  return true;
}

}  // namespace carom
