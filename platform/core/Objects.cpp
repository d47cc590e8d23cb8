/*
 * Creates, clones and destroys scene objects, leaving destruction and callback timing to World.
 * Cloning walks the original tree, either rebuilding a node from its template or copying it
 * component by component, while a map pairs originals with copies. Once the tree is complete, the
 * copied components remap their references through that map. Instantiating is bracketed by
 * beginConstruction and endConstruction, so names and poses are set before awake can run.
 */
#include "platform/core/Objects.h"

#include <string>

#include "platform/core/CloneMap.h"
#include "platform/core/Ref.h"
#include "platform/core/Templates.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

struct CloneWork {
  CloneMap map;
  std::vector<Component*> copied;  // made by cloneInto, to remap once the tree is complete
  std::string failure;
};

// Copies `original` under `parent`; on failure the reason is left in `work.failure`.
GameObject* cloneTree(const GameObject& original, Transform* parent, CloneWork& work) {
  GameObject* copy = nullptr;
  if (!original.recipe().empty() && Templates::contains(original.recipe())) {
    copy = Templates::build(original.recipe(), parent);
    if (!copy) {
      work.failure = "its recipe '" + original.recipe() + "' removed what it built";
      return nullptr;
    }
    // Only the name here and the pose, scale and active flag below are taken from the live object;
    // tag, layer, components and children stay as the recipe made them.
    copy->setName(original.name());
    work.map.add(original, *copy);
  } else {
    copy = GameObject::create(original.name(), parent);
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    work.map.add(original, *copy);
    work.map.add(*original.transform(), *copy->transform());
    // Starts at 1 because the Transform, already made by create and mapped above, holds index 0.
    for (std::size_t i = 1; i < original.componentCount(); ++i) {
      const Component* component = original.componentAt(i);
      const std::size_t before = copy->componentCount();
      if (!component->cloneInto(*copy)) {
        work.failure = component->typeName() + " on '" + original.name() + "' cannot be copied";
        // The partial copy goes back up to cloneObject, which destroys the tree as a whole.
        return copy;
      }
      // cloneInto may succeed without adding anything, so the count decides whether there is a new
      // last component to map.
      if (copy->componentCount() > before) {
        Component* made = copy->componentAt(copy->componentCount() - 1);
        work.map.add(*component, *made);
        work.copied.push_back(made);
      }
    }
    for (Transform* child : original.transform()->children()) {
      cloneTree(*child->gameObject(), copy->transform(), work);
      if (!work.failure.empty()) return copy;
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
  CloneWork work;
  GameObject* copy = cloneTree(original, parent, work);
  if (!work.failure.empty()) {
    // Done while construction is still open, so the half-built copy is gone before the awakes held
    // back are released.
    if (copy) world.destroyNow(*copy);
    world.endConstruction();
    Log::error("[Objects] cannot clone '" + original.name() + "': " + work.failure, &original);
    return nullptr;
  }
  // Waits for the full map, since a component may refer to an object copied later than itself.
  for (Component* made : work.copied) made->remapRefs(work.map);
  copy->setName(original.name() + "(Clone)");
  if (keepWorldPose) {
    // A world pose is kept only when there is no parent, so the world scale can be stored as the
    // local one.
    const Transform& from = *original.transform();
    copy->transform()->setPositionAndRotation(from.position(), from.rotation());
    copy->transform()->setLocalScale(from.lossyScale());
  }
  const Ref<GameObject> result(copy);  // an awake may destroy what it woke in
  world.endConstruction();
  return result.get();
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
  World& world = World::get();
  world.beginConstruction();  // awake already sees the clone's name
  GameObject* root = Templates::build(templateName, parent);
  if (root) root->setName(root->name() + "(Clone)");
  const Ref<GameObject> result(root);
  world.endConstruction();
  return result.get();
}

GameObject* instantiate(std::string_view templateName, Vector3 position, float rotation, Transform* parent) {
  World& world = World::get();
  // The inner instantiate closes its own construction, but this outer one keeps awake waiting
  // until the position is set.
  world.beginConstruction();
  GameObject* root = instantiate(templateName, parent);
  if (root) root->transform()->setPositionAndRotation(position, rotation);
  const Ref<GameObject> result(root);
  world.endConstruction();
  return result.get();
}

GameObject* instantiate(const GameObject& original, Transform* parent) {
  return cloneObject(original, parent, parent == nullptr);
}

GameObject* instantiate(const GameObject& original, Vector3 position, float rotation, Transform* parent) {
  World& world = World::get();
  world.beginConstruction();
  GameObject* copy = cloneObject(original, parent, false);
  if (copy) copy->transform()->setPositionAndRotation(position, rotation);
  const Ref<GameObject> result(copy);
  world.endConstruction();
  return result.get();
}

}  // namespace carom
