/*
 * Moves objects between two lists per pool key: a queue of idle ones and the list of handed-out
 * ones. Handing out takes the front of the queue or clones the source, then lists the object; a
 * return must find that listing before it parks the object at the back or destroys it. Both
 * directions ask the component for its key, so the key must stay the same while the object is out.
 */
#include "foundation/pools/ComponentObjectPool.h"

#include <algorithm>

#include "engine/logging/KDebug.h"
#include "foundation/pools/ComponentThatPools.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"

namespace carom {

ComponentThatPools* ComponentObjectPool::poolingComponentOf(GameObject* object, bool logMissing) {
  ComponentThatPools* pooling = object ? object->getComponent<ComponentThatPools>() : nullptr;
  if (!pooling && logMissing) {
    KDebug::LogError(
        "[ComponentObjectPool] Universal Object Pool only works with types that inherit from ComponentThatPools: [" +
        (object ? object->name() : std::string("null")) + "]");
  }
  return pooling;
}

GameObject* ComponentObjectPool::nextObjectThatMatches(GameObject* sourceObject) {
  if (!sourceObject) return nullptr;
  ComponentThatPools* source = poolingComponentOf(sourceObject, true);
  if (!source) return nullptr;
  const std::string key = source->poolKey();
  ComponentThatPools* pooling = nextObjectWithKey(key);
  GameObject* object = pooling ? pooling->gameObject() : nullptr;
  if (!object) {
    const Transform* pose = sourceObject->transform();
    object = instantiate(*sourceObject, pose->position(), pose->rotation());
    if (!object) return nullptr;
    // The default key is the lower-cased name, so the copy needs the source's name before its key
    // is asked for. A copy of "Ball" under another name would not be found in the "ball" list on
    // its return.
    object->setName(sourceObject->name());
    pooling = poolingComponentOf(object, true);
    if (!pooling) return nullptr;
  }
  object->setActive(true);
  pooling->OnExitPool(*this);
  pooling->assignPool(weak_from_this());
  // Listed only after the exit hook, so a returnObject() call made inside OnExitPool is ignored as
  // not handed out.
  activeItems[key].push_back(Ref<ComponentThatPools>(pooling));
  return object;
}

// Only takes the object off the queue: activating it, running the exit hook and listing it are
// left to the caller, and without the listing a later return is ignored. A destroyed entry is
// dropped and gives null, upon which nextObjectThatMatches makes a copy even if live objects wait
// behind it.
ComponentThatPools* ComponentObjectPool::nextObjectWithKey(const std::string& key) {
  auto& queue = objectPool[key];
  if (queue.empty()) return nullptr;
  ComponentThatPools* idle = queue.front().get();
  queue.pop_front();
  if (!idle) KDebug::LogError("[ComponentObjectPool] Had trouble dequeing an pooled item for: " + key);
  return idle;
}

void ComponentObjectPool::returnObject(GameObject* object) {
  if (ComponentThatPools* pooling = poolingComponentOf(object, true)) returnObject(pooling);
}

void ComponentObjectPool::returnObject(ComponentThatPools* component) {
  if (!component) {
    KDebug::LogError("[ComponentObjectPool] returnObject() was passed a null ComponentThatPools");
    return;
  }
  const std::string key = component->poolKey();
  auto& active = activeItems[key];
  const auto listed = std::find(active.begin(), active.end(), Ref<ComponentThatPools>(component));
  // A second return would queue the object twice and hand it out twice.
  if (listed == active.end()) {
    KDebug::LogError("[ComponentObjectPool] returnObject() ignored '" + component->name() +
                     "': it is not handed out by this pool");
    return;
  }
  // Unlisted before the enter hook runs, so a nested return from inside OnEnterPool is ignored
  // instead of parking the object twice.
  active.erase(listed);
  GameObject* object = component->gameObject();
  object->transform()->setParent(containerParent.get());
  if (component->OnEnterPool(*this)) {
    object->setActive(false);
    objectPool[key].push_back(Ref<ComponentThatPools>(component));
  } else {
    destroy(object);
  }
}

void ComponentObjectPool::returnObjects(const std::vector<GameObject*>& objects) {
  for (GameObject* object : objects) returnObject(object);
}

// Since OnEnterPool is skipped, reuseIndex does not advance and no object can refuse to be parked.
// The handed-out lists are only cleared after the loop, which also drops the entries of destroyed
// objects.
void ComponentObjectPool::returnAllObjects() {
  for (auto& [key, active] : activeItems) {
    for (const Ref<ComponentThatPools>& item : active) {
      ComponentThatPools* pooling = item.get();
      if (!pooling) continue;
      pooling->gameObject()->setActive(false);
      objectPool[key].push_back(item);
    }
  }
  activeItems.clear();
}

std::int32_t ComponentObjectPool::pooledObjectsCount(GameObject* sourceObject) {
  ComponentThatPools* source = poolingComponentOf(sourceObject, true);
  return source ? static_cast<std::int32_t>(objectPool[source->poolKey()].size()) : 0;
}

// Counts list entries, so an object destroyed while handed out is still included until
// returnAllObjects() clears the list.
std::int32_t ComponentObjectPool::activeObjectsCount(GameObject* sourceObject) {
  ComponentThatPools* source = poolingComponentOf(sourceObject, true);
  return source ? static_cast<std::int32_t>(activeItems[source->poolKey()].size()) : 0;
}

}  // namespace carom
