#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "foundation/pools/ComponentObjectPool.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;

// The scene's catalogue of named object templates in front of one pool: hands out pooled copies
// of a template by name (any case) and takes them back. Templates are inactive scene objects.
class ObjectFactory : public SingletonComponent<ObjectFactory> {
 public:
  // Parks returned objects under the factory and fills the name map.
  void bootstrap();

  GameObject* pooledObject(std::string_view objectKey);
  GameObject* pooledObject(GameObject* templateObject);
  // None, with an error log, when no template has that name.
  GameObject* templateWithName(std::string_view name) const;
  void returnPooledObject(GameObject* object);
  void returnPooledObjects(const std::vector<GameObject*>& objects);
  std::int32_t pooledObjectsCount(GameObject* templateObject);
  std::int32_t activeObjectsCount(GameObject* templateObject);

  // Scene data, in order; an empty slot is logged at boot.
  std::vector<Ref<GameObject>> listOfTemplates;

 private:
  std::unordered_map<std::string, Ref<GameObject>> templateMap;
  std::shared_ptr<ComponentObjectPool> objectPool = std::make_shared<ComponentObjectPool>();
};

}  // namespace carom
