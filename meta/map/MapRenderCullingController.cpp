/*
 * Slices a section along x and files its images and texts under the slice they stand in.
 * fillBuckets measures the section's edges, creates one node per bucket and then offers each drawn
 * object to the list; elevateText works from the texts filed there, so it moves nothing until the
 * buckets are filled.
 */
#include "meta/map/MapRenderCullingController.h"

#include <string>

#include "meta/map/MapRenderDoNotCull.h"
#include "meta/map/MapSection.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

template <class Drawn>
void offer(GameObject& root, std::vector<MapRenderCullingBucket>& buckets, bool texts) {
  // Inactive objects count too, as the section is still switched off while it is being built.
  for (Drawn* drawn : root.getComponentsInChildren<Drawn>(true)) {
    GameObject* object = drawn->gameObject();
    if (object->getComponent<MapRenderDoNotCull>() != nullptr) continue;
    const float x = object->transform()->position().x;
    for (MapRenderCullingBucket& bucket : buckets) {
      const float centre = bucket.baseTransform->position().x;
      // Half-open, so an x on the border of two buckets goes to the right-hand one.
      if (x < centre - bucket.xExtent || x >= centre + bucket.xExtent) continue;
      (texts ? bucket.textThings : bucket.things).emplace_back(object);
    }
  }
}

}  // namespace

void MapRenderCullingController::clearBuckets() {
  for (const MapRenderCullingBucket& bucket : bucketList) {
    if (Transform* node = bucket.baseTransform.get()) destroyImmediate(node->gameObject());
  }
  bucketList.clear();
}

void MapRenderCullingController::fillBuckets() {
  clearBuckets();
  const MapSection* section = gameObject()->getComponent<MapSection>();
  if (section == nullptr || bucketCount < 2 || !section->leftEdge) return;
  const Vector3 left = section->leftEdge->position();
  // The first and last nodes stand on the edges themselves, hence the minus one and the minimum of
  // two: with edges at -900 and 900, ten buckets are 200 apart and reach 100 to either side.
  const float step = (section->rightEdgeX() - left.x) / static_cast<float>(bucketCount - 1);
  for (int i = 0; i < bucketCount; ++i) {
    GameObject* node = GameObject::create(kNodePrefix + std::to_string(i), transform());
    node->transform()->setPosition({left.x + static_cast<float>(i) * step, left.y, left.z});
    MapRenderCullingBucket bucket;
    bucket.baseTransform = Ref<Transform>(node->transform());
    bucket.xExtent = step * 0.5f;
    bucketList.push_back(std::move(bucket));
  }
  offer<Image>(*gameObject(), bucketList, false);
  offer<Text>(*gameObject(), bucketList, true);
}

void MapRenderCullingController::elevateText() {
  if (!allowTextElevation) return;
  for (const MapRenderCullingBucket& bucket : bucketList) {
    const Transform* node = bucket.baseTransform.get();
    // The node's parent is this controller's own transform, where fillBuckets put it.
    Transform* lifted = node ? node->parent() : nullptr;
    if (lifted == nullptr) continue;
    for (const Ref<GameObject>& entry : bucket.textThings) {
      if (GameObject* text = entry.get()) {
        text->transform()->setParent(lifted, true);
        text->transform()->setAsLastSibling();
      }
    }
  }
}

}  // namespace carom
