#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector.h"
#include "platform/core/World.h"

namespace carom {

// Destroys at the end of the frame: callbacks skip the object from now on, and its onDisable
// and onDestroy run at the sweep. Null is ignored.
void destroy(GameObject* object);
void destroy(Component* component);
// Destroys at once, callbacks included. Never on an object whose own hook is running higher up
// the stack unless that hook returns straight away.
void destroyImmediate(GameObject* object);
void destroyImmediate(Component* component);

// Builds the named template under `parent`, keeping the recipe's local pose. The clone is named
// "<root name>(Clone)". Nullptr (logged) for an unknown template.
GameObject* instantiate(std::string_view templateName, Transform* parent = nullptr);
GameObject* instantiate(std::string_view templateName, Vector3 position, float rotation, Transform* parent = nullptr);
// Clones a live object: one built from a template is rebuilt from it; others are copied
// component by component (Component::cloneInto), and a component that cannot be copied makes the
// clone fail with a log line. Under a parent the local pose is copied, else the world pose.
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* instantiate(const GameObject& original, Vector3 position, float rotation, Transform* parent = nullptr);

// Clones the component's object and answers the clone's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* instantiate(const T& original, Transform* parent = nullptr) {
  const GameObject* owner = original.gameObject();
  if (!owner) return nullptr;
  std::size_t index = 0;
  while (index < owner->componentCount() && owner->componentAt(index) != &original) ++index;
  GameObject* clone = instantiate(*owner, parent);
  return clone ? dynamic_cast<T*>(clone->componentAt(index)) : nullptr;
}

// The first component of type T on an object active in the hierarchy, over every loaded scene.
template <class T>
T* findObjectOfType(bool includeInactive = false) {
  for (const auto& object : World::get().objects()) {
    if (!object || (!includeInactive && !object->activeInHierarchy())) continue;
    if (T* found = object->template getComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  for (const auto& object : World::get().objects()) {
    if (!object || (!includeInactive && !object->activeInHierarchy())) continue;
    for (T* match : object->template getComponents<T>()) found.push_back(match);
  }
  return found;
}

}  // namespace carom
