/*
 * Finds active objects by name, path or tag, and carries messages to their components. The
 * searches walk the world's object list in order, skipping empty entries. The three send calls
 * differ in their route (this object, its ancestors or its subtree), but each ends in deliver, and
 * a message nobody handled is logged if a receiver was required. Handlers may destroy objects on
 * the way, so receivers are held as Refs and checked again before use.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace carom {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, Transform* parent) {
  return World::get().createObject(std::move(name), parent);
}

// A plain name matches at any depth, while a path starts at a root: "Table/Ball" needs a
// parentless Table, whose transform is then asked for "Ball".
GameObject* GameObject::find(std::string_view nameOrPath) {
  const std::size_t slash = nameOrPath.find('/');
  const std::string_view head = nameOrPath.substr(0, slash);
  for (const auto& object : World::get().objects()) {
    if (!object || !object->activeInHierarchy_) continue;
    if (slash == std::string_view::npos) {
      if (object->name_ == nameOrPath) return object.get();
    } else if (!object->transform_->parent() && object->name_ == head) {
      Transform* found = object->transform_->find(nameOrPath.substr(slash + 1));
      // Several roots may share the name, so a miss here moves on to the next one instead of
      // ending the search.
      if (found && found->gameObject()->activeInHierarchy_) return found->gameObject();
    }
  }
  return nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
  for (const auto& object : World::get().objects()) {
    if (object && object->activeInHierarchy_ && object->tag_ == tag) return object.get();
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (const auto& object : World::get().objects()) {
    if (object && object->activeInHierarchy_ && object->tag_ == tag) found.push_back(object.get());
  }
  return found;
}

void GameObject::setActive(bool active) {
  // Compares the object's own flag, so a change made under an inactive parent is still recorded.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::get().refreshActivation(*this);
}

void GameObject::dontDestroyOnLoad() {
  // Called on a child, this hands over the root of its tree, not the child itself.
  GameObject* root = transform_->root()->gameObject();
  World::get().moveToScene(*root, SceneManager::dontDestroyOnLoadHandle());
}

void GameObject::attach(std::unique_ptr<Component> component) {
  World::get().addComponent(*this, std::move(component));
}

bool GameObject::deliver(std::string_view name, const std::any& argument) {
  if (!activeInHierarchy_ || destroying_) return false;
  std::vector<Ref<Component>> receivers;
  receivers.reserve(components_.size());
  // A snapshot, since a handler may add or remove components and so change the list during the
  // walk.
  for (const auto& component : components_) receivers.emplace_back(component.get());
  bool handled = false;
  for (const Ref<Component>& receiver : receivers) {
    // The call stands left of the || so that it runs even when an earlier component has handled
    // the message; swapped, the first success would silence the rest.
    if (Component* component = receiver.get()) handled = component->receiveMessage(name, argument) || handled;
  }
  return handled;
}

bool GameObject::deliverDown(std::string_view name, const std::any& argument) {
  const Ref<GameObject> self(this);
  bool handled = deliver(name, argument);
  // The object's own handlers may have destroyed it, so this check comes before transform_ is
  // touched.
  if (!self) return handled;
  std::vector<Ref<GameObject>> children;
  // Collected after the object's own handlers ran, so children they added are included, but not
  // those added later by a sibling's handler.
  for (Transform* child : transform_->children()) children.emplace_back(child->gameObject());
  for (const Ref<GameObject>& child : children) {
    if (GameObject* object = child.get()) handled = object->deliverDown(name, argument) || handled;
  }
  return handled;
}

void GameObject::reportNoReceiver(std::string_view name) {
  Log::error("SendMessage " + std::string(name) + " has no receiver!", this);
}

bool GameObject::sendMessage(std::string_view name, std::any argument, SendMessageOptions options) {
  const Ref<GameObject> self(this);
  const bool handled = deliver(name, argument);
  // Without the check on self, the report would be a call on an object its own handler destroyed.
  if (!handled && options == SendMessageOptions::RequireReceiver && self) reportNoReceiver(name);
  return handled;
}

bool GameObject::sendMessageUpwards(std::string_view name, std::any argument, SendMessageOptions options) {
  std::vector<Ref<GameObject>> chain;
  // The whole chain is fixed before the first handler runs, so reparenting by a handler does not
  // change who is asked. Its front is this object, which the report below relies on.
  for (Transform* t = transform_; t; t = t->parent()) chain.emplace_back(t->gameObject());
  bool handled = false;
  for (const Ref<GameObject>& link : chain) {
    if (GameObject* object = link.get()) handled = object->deliver(name, argument) || handled;
  }
  if (!handled && options == SendMessageOptions::RequireReceiver && chain.front()) reportNoReceiver(name);
  return handled;
}

bool GameObject::broadcastMessage(std::string_view name, std::any argument, SendMessageOptions options) {
  const Ref<GameObject> self(this);
  const bool handled = deliverDown(name, argument);
  if (!handled && options == SendMessageOptions::RequireReceiver && self) reportNoReceiver(name);
  return handled;
}

}  // namespace carom
