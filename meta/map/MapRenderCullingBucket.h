#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class Transform;

// One slice of a section along its width: the images and the texts whose x falls in it.
struct MapRenderCullingBucket {
  std::vector<Ref<GameObject>> things;
  // The bucket's node under the culling controller.
  Ref<Transform> baseTransform;
  // Half the bucket's width.
  float xExtent = 0.0f;
  std::vector<Ref<GameObject>> textThings;
  bool currentlyActive = true;

  void setActive(bool isActive);
  void tryChangeState(bool isActive);
  void toggle() { setActive(!currentlyActive); }
};

}  // namespace carom
