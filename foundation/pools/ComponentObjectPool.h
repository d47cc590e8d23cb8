#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace carom {

class ComponentThatPools;
class GameObject;
class Transform;

// Recycles scene objects that carry a ComponentThatPools: per pool key, a queue of idle (inactive)
// objects and the list of handed-out ones. Own it through a shared_ptr: the objects it hands out
// find their way back through a weak handle, and destroy themselves once the pool is gone. Keys
// compare exactly. Main thread only.
class ComponentObjectPool : public std::enable_shared_from_this<ComponentObjectPool> {
 public:
  // An idle object of the source's key, else a copy of the source at its position and rotation
  // named exactly like it; activated, told OnExitPool, and listed as handed out. None for a missing
  // source or one without ComponentThatPools (logged).
  GameObject* nextObjectThatMatches(GameObject* sourceObject);
  // The next idle object of the key, or none.
  ComponentThatPools* nextObjectWithKey(const std::string& key);
  // Parks the object (or destroys it when OnEnterPool refuses). A return of an object that is not
  // handed out (twice, or never taken from this pool) is ignored with a log line.
  void returnObject(GameObject* object);
  void returnObject(ComponentThatPools* component);
  void returnObjects(const std::vector<GameObject*>& objects);
  // Parks every handed-out object without the enter hook or re-parenting.
  void returnAllObjects();
  std::int32_t pooledObjectsCount(GameObject* sourceObject);
  std::int32_t activeObjectsCount(GameObject* sourceObject);

  // Where parked objects go; the scene root when none.
  Ref<Transform> containerParent;

 private:
  ComponentThatPools* poolingComponentOf(GameObject* object, bool logMissing);

  std::unordered_map<std::string, std::deque<Ref<ComponentThatPools>>> objectPool;
  std::unordered_map<std::string, std::vector<Ref<ComponentThatPools>>> activeItems;
};

}  // namespace carom
