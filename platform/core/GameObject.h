#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/CastTable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/SendMessageOptions.h"
#include "platform/core/Transform.h"
#include "platform/scene/Scene.h"

namespace carom {

// A scene object: a name, an active flag, a tag, a layer, a Transform and its components. The
// scene owns its objects and an object owns its components; hold others through Ref.
class GameObject : public Object {
 public:
  ~GameObject() override;

  // A new active object in the active scene, or under `parent` (in the parent's scene). Inside a
  // scene or template recipe, awake and onEnable wait until the whole recipe has run.
  static GameObject* create(std::string name, Transform* parent = nullptr);
  // The first object active in the hierarchy with this name, or a path from a root ("ui/panel").
  static GameObject* find(std::string_view nameOrPath);
  static GameObject* findWithTag(std::string_view tag);
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  // Activating calls awake (first time) and onEnable on the subtree's newly active components;
  // deactivating calls onDisable and ends the routines they host.
  void setActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }

  Transform* transform() const { return transform_; }
  Scene scene() const { return Scene(sceneHandle_); }
  // Moves this object's root (and so this object) to the scene that outlives scene loads.
  void dontDestroyOnLoad();
  // The template this object was built from; cloning it rebuilds from the same recipe.
  const std::string& recipe() const { return recipe_; }

  // Adds a component built from `args`. On an active object its awake and onEnable run before
  // this returns.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    attach(std::move(component));
    return added;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& component : components_) {
      if (auto* match = fastCast<T>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
      if (auto* match = fastCast<T>(component.get())) found.push_back(match);
    }
    return found;
  }
  // Depth first from this object; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (Transform* child : transform_->children()) {
      if (T* found = child->gameObject()->getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    collectInChildren<T>(found, includeInactive);
    return found;
  }
  // This object first, then each parent in turn.
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      const GameObject* object = t->gameObject();
      if (!includeInactive && !object->activeInHierarchy_) continue;
      if (T* found = object->getComponent<T>()) return found;
    }
    return nullptr;
  }
  std::size_t componentCount() const { return components_.size(); }
  Component* componentAt(std::size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
  }

  // Named messages with at most one argument, delivered to every component of an active object
  // that handles the name (see Component::addMessageHandler). With RequireReceiver, a message
  // nobody handles is logged. Returns whether anybody handled it.
  bool sendMessage(std::string_view name, std::any argument = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  bool sendMessage(std::string_view name, SendMessageOptions options) { return sendMessage(name, {}, options); }
  // This object, then every parent.
  bool sendMessageUpwards(std::string_view name, std::any argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
  bool sendMessageUpwards(std::string_view name, SendMessageOptions options) {
    return sendMessageUpwards(name, {}, options);
  }
  // This object and every descendant, depth first.
  bool broadcastMessage(std::string_view name, std::any argument = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);
  bool broadcastMessage(std::string_view name, SendMessageOptions options) {
    return broadcastMessage(name, {}, options);
  }

 private:
  friend class World;
  friend class Templates;
  explicit GameObject(std::string name);
  void attach(std::unique_ptr<Component> component);
  bool deliver(std::string_view name, const std::any& argument);
  bool deliverDown(std::string_view name, const std::any& argument);
  void reportNoReceiver(std::string_view name);

  template <class T>
  void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& component : components_) {
      if (auto* match = fastCast<T>(component.get())) found.push_back(match);
    }
    for (Transform* child : transform_->children()) child->gameObject()->collectInChildren<T>(found, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  std::string recipe_;
  int layer_ = 0;
  int sceneHandle_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructing_ = false;    // built by a recipe that has not finished yet
  bool beingDestroyed_ = false;  // its destruction callbacks are running
  std::size_t worldIndex_ = SIZE_MAX;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides a part the scene may have left unwired: a missing part is left alone.
inline void setActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* target = object.get()) target->setActive(active);
}

// The same for a wired component's object.
template <class C, class = std::enable_if_t<std::is_base_of_v<Component, C>>>
void setActive(const Ref<C>& component, bool active) {
  if (C* target = component.get()) target->gameObject()->setActive(active);
}

}  // namespace carom
