/*
 * Resolves template names through a lower-cased map and leaves all recycling to the pool.
 * bootstrap() must run before any lookup by name, because it fills that map; calls that pass a
 * template object do not use it. A name that is not found reaches the pool as a null source and
 * comes back as null.
 */
#include "foundation/pools/ObjectFactory.h"

#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/GameObject.h"

namespace carom {

void ObjectFactory::bootstrap() {
  objectPool->containerParent = Ref<Transform>(transform());
  templateMap.clear();
  std::string lastValid = "none";
  for (const Ref<GameObject>& slot : listOfTemplates) {
    const GameObject* object = slot.get();
    if (!object) {
      // Naming the last good template locates the gap: with "Ball", an empty slot and "Cue", the
      // log says right after 'Ball'.
      KDebug::LogError("[ObjectFactory] NULL TEMPLATE IN OBJECT FACTORY! (right after: '" + lastValid + "')");
      continue;
    }
    lastValid = object->name();
    // Names that differ only in case share one entry and the later slot wins: "Ball" followed by
    // "BALL" leaves "BALL" under "ball".
    templateMap[AsciiCase::toLower(object->name())] = slot;
  }
}

GameObject* ObjectFactory::pooledObject(std::string_view objectKey) {
  return objectPool->nextObjectThatMatches(templateWithName(objectKey));
}

GameObject* ObjectFactory::pooledObject(GameObject* templateObject) {
  return objectPool->nextObjectThatMatches(templateObject);
}

GameObject* ObjectFactory::templateWithName(std::string_view name) const {
  const auto it = templateMap.find(AsciiCase::toLower(name));
  // A template destroyed since boot still has its map entry but yields null here, so it is
  // reported like an unknown name.
  GameObject* found = it == templateMap.end() ? nullptr : it->second.get();
  if (!found) {
    KDebug::LogError("[ObjectFactory] Cannot find template with name: '" + std::string(name) + "'. Returning null");
  }
  return found;
}

void ObjectFactory::returnPooledObject(GameObject* object) { objectPool->returnObject(object); }

void ObjectFactory::returnPooledObjects(const std::vector<GameObject*>& objects) { objectPool->returnObjects(objects); }

std::int32_t ObjectFactory::pooledObjectsCount(GameObject* templateObject) {
  return objectPool->pooledObjectsCount(templateObject);
}

std::int32_t ObjectFactory::activeObjectsCount(GameObject* templateObject) {
  return objectPool->activeObjectsCount(templateObject);
}

}  // namespace carom
