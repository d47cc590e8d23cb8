/*
 * Switches one bucket's objects on or off together; references whose object is gone are skipped,
 * and a bucket already in the wanted state is left untouched.
 */
#include "meta/map/MapRenderCullingBucket.h"

#include "platform/core/GameObject.h"

namespace carom {

void MapRenderCullingBucket::setActive(bool isActive) {
  currentlyActive = isActive;
  for (const auto* list : {&things, &textThings}) {
    for (const Ref<GameObject>& entry : *list) {
      if (GameObject* object = entry.get()) object->setActive(isActive);
    }
  }
}

void MapRenderCullingBucket::tryChangeState(bool isActive) {
  if (isActive != currentlyActive) setActive(isActive);
}

}  // namespace carom
