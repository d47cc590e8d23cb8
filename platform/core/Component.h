#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SendMessageOptions.h"

namespace carom {

class GameObject;
class Transform;
class Collision2D;
class Collider2D;
class MessageTable;
class CloneMap;

// A behaviour attached to a GameObject. The object owns its components. Override the protected
// hooks; the world calls them through checks of active, enabled and destroyed, so an override
// never calls its base. Hooks must not throw: an escaping exception is logged and swallowed.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // The object's name.
  const std::string& name() const;

  // The same queries as on the object (include platform/core/GameObject.h where they are used).
  template <class T, class Owner = GameObject>
  T* getComponent() const {
    return static_cast<const Owner*>(gameObject_)->template getComponent<T>();
  }
  template <class T, class Owner = GameObject>
  std::vector<T*> getComponents() const {
    return static_cast<const Owner*>(gameObject_)->template getComponents<T>();
  }
  template <class T, class Owner = GameObject>
  T* getComponentInChildren(bool includeInactive = false) const {
    return static_cast<const Owner*>(gameObject_)->template getComponentInChildren<T>(includeInactive);
  }
  template <class T, class Owner = GameObject>
  T* getComponentInParent(bool includeInactive = false) const {
    return static_cast<const Owner*>(gameObject_)->template getComponentInParent<T>(includeInactive);
  }

  bool enabled() const { return enabled_; }
  // Enabling on an active object calls onEnable (and start before the next update); disabling
  // calls onDisable. Routines keep running: only deactivating the object stops them.
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;

  // Starts a routine hosted by this component; its first step runs before this returns. The
  // routine ends when it returns, throws (logged), is stopped, or the object is deactivated or
  // destroyed. Returns an empty handle when the host is inactive.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  // Message handlers by name, answered by GameObject::sendMessage and its relatives. A handler
  // taking an argument receives the message's argument by checked cast.
  void addMessageHandler(std::string name, std::function<void(const std::any&)> handler);
  template <class C>
  void addMessageHandler(std::string name, void (C::*method)()) {
    C* self = static_cast<C*>(this);
    addMessageHandler(std::move(name), [self, method](const std::any&) { (self->*method)(); });
  }
  template <class C, class Arg>
  void addMessageHandler(std::string name, void (C::*method)(Arg)) {
    C* self = static_cast<C*>(this);
    std::string label = name;
    addMessageHandler(std::move(name), [self, method, label](const std::any& argument) {
      using Value = std::remove_cvref_t<Arg>;
      if (const Value* value = std::any_cast<Value>(&argument)) {
        (self->*method)(*value);
      } else {
        reportWrongArgument(label, *self);
      }
    });
  }
  // True when this component answers the message (called by the sending side).
  bool receiveMessage(std::string_view name, const std::any& argument);

  void sendMessage(std::string_view name, std::any argument = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void sendMessageUpwards(std::string_view name, std::any argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void broadcastMessage(std::string_view name, std::any argument = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

  // Copies this component's settings onto a new one on `target` when a live object without a
  // recipe is cloned. The default refuses, which makes the clone fail with a log line.
  virtual bool cloneInto(GameObject& target) const;
  // After the whole tree was copied: point references into the original tree at the copies.
  // Called on each copy made by cloneInto, before its awake.
  virtual void remapRefs(const CloneMap& map) { (void)map; }

  // The class name for log lines ("[Name] ...").
  std::string typeName() const;

  // Physics contact hooks, called by the physics system after its step.
  virtual void onCollisionEnter2D(const Collision2D&) {}
  virtual void onCollisionStay2D(const Collision2D&) {}
  virtual void onCollisionExit2D(const Collision2D&) {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerStay2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // Left to these, a hook marks itself unused so the world stops calling it.
  virtual void update() { unusedHooks_ |= kUpdateHook; }
  virtual void lateUpdate() { unusedHooks_ |= kLateUpdateHook; }
  virtual void fixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool paused) { (void)paused; }
  virtual void onApplicationFocus(bool focused) { (void)focused; }
  virtual void onApplicationQuit() {}

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;
  friend class Transform;
  static constexpr std::uint8_t kFixedUpdateHook = 1;
  static constexpr std::uint8_t kUpdateHook = 2;
  static constexpr std::uint8_t kLateUpdateHook = 4;
  static constexpr std::uint8_t kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
  static void reportWrongArgument(std::string_view message, const Component& receiver);

  GameObject* gameObject_ = nullptr;
  std::unique_ptr<MessageTable> messages_;
  std::size_t worldIndex_ = SIZE_MAX;  // place in the world's frame list
  int routineCount_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledInHierarchy_ = false;  // between the onEnable and onDisable calls
  bool started_ = false;
  bool startPending_ = false;
  bool frameCallbacks_ = true;  // false for parts like Transform that never tick
  std::uint8_t unusedHooks_ = 0;
};

}  // namespace carom
