#include "platform/core/Objects.h"

#include <string>

#include "platform/core/Templates.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

// Copies `original` under `parent`; nullptr (and the reason in `failure`) when a component
// refuses to be copied.
GameObject* cloneTree(const GameObject& original, Transform* parent, std::string& failure) {
  GameObject* copy = nullptr;
  if (!original.recipe().empty() && Templates::contains(original.recipe())) {
    copy = Templates::build(original.recipe(), parent);
    copy->setName(original.name());
  } else {
    copy = GameObject::create(original.name(), parent);
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    for (std::size_t i = 1; i < original.componentCount(); ++i) {
      const Component* component = original.componentAt(i);
      if (!component->cloneInto(*copy)) {
        failure = component->typeName() + " on '" + original.name() + "' cannot be copied";
        return copy;
      }
    }
    for (Transform* child : original.transform()->children()) {
      cloneTree(*child->gameObject(), copy->transform(), failure);
      if (!failure.empty()) return copy;
    }
  }
  const Transform& from = *original.transform();
  copy->transform()->setLocalPositionAndRotation(from.localPosition(), from.localRotation());
  copy->transform()->setLocalScale(from.localScale());
  copy->setActive(original.activeSelf());
  return copy;
}

GameObject* cloneObject(const GameObject& original, Transform* parent, bool keepWorldPose) {
  World& world = World::get();
  world.beginConstruction();
  std::string failure;
  GameObject* copy = cloneTree(original, parent, failure);
  if (!failure.empty()) {
    world.destroyNow(*copy);
    world.endConstruction();
    Log::error("[Objects] cannot clone '" + original.name() + "': " + failure, &original);
    return nullptr;
  }
  copy->setName(original.name() + "(Clone)");
  if (keepWorldPose) {
    const Transform& from = *original.transform();
    copy->transform()->setPositionAndRotation(from.position(), from.rotation());
    copy->transform()->setLocalScale(from.lossyScale());
  }
  world.endConstruction();
  return copy;
}

}  // namespace

void destroy(GameObject* object) {
  if (object) World::get().markForDestroy(*object);
}

void destroy(Component* component) {
  if (component) World::get().markForDestroy(*component);
}

void destroyImmediate(GameObject* object) {
  if (object) World::get().destroyNow(*object);
}

void destroyImmediate(Component* component) {
  if (component) World::get().destroyNow(*component);
}

GameObject* instantiate(std::string_view templateName, Transform* parent) {
  GameObject* root = Templates::build(templateName, parent);
  if (root) root->setName(root->name() + "(Clone)");
  return root;
}

GameObject* instantiate(std::string_view templateName, Vector3 position, float rotation, Transform* parent) {
  World& world = World::get();
  world.beginConstruction();
  GameObject* root = instantiate(templateName, parent);
  if (root) root->transform()->setPositionAndRotation(position, rotation);
  world.endConstruction();
  return root;
}

GameObject* instantiate(const GameObject& original, Transform* parent) {
  return cloneObject(original, parent, parent == nullptr);
}

GameObject* instantiate(const GameObject& original, Vector3 position, float rotation, Transform* parent) {
  World& world = World::get();
  world.beginConstruction();
  GameObject* copy = cloneObject(original, parent, false);
  if (copy) copy->transform()->setPositionAndRotation(position, rotation);
  world.endConstruction();
  return copy;
}

}  // namespace carom
