#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FrameHookTable.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineScheduler.h"

namespace carom {

class Component;
class GameObject;
class Transform;

// Every live scene object, the per-frame component passes and end-of-frame destruction. One per
// process, emptied by the running game at start and at shut-down. Main thread only.
class World {
 public:
  static World& get();

  // Destroys every object (with their onDisable and onDestroy) and forgets scenes, templates,
  // routines and the clock.
  void reset();

  GameObject* createObject(std::string name, Transform* parent);
  void addComponent(GameObject& owner, std::unique_ptr<Component> component);

  // Recipes (scenes, templates) build inside a construction: objects made meanwhile stay
  // inactive until the outermost construction ends, then awake together in creation order.
  void beginConstruction();
  void endConstruction();

  // Recomputes active-in-hierarchy below `object` and runs the callbacks that change implies.
  void refreshActivation(GameObject& object);
  void refreshComponent(Component& component);
  void onReparented(GameObject& object);
  void moveToScene(GameObject& root, int sceneHandle);

  void markForDestroy(GameObject& object);
  void markForDestroy(Component& component);
  void destroyNow(GameObject& object);
  void destroyNow(Component& component);

  // The frame passes, in the order the running game calls them.
  void runStarts();
  void runFixedUpdate();
  void runUpdate();
  void runLateUpdate();
  void sweep();
  void broadcastApplicationPause(bool paused);
  void broadcastApplicationFocus(bool focused);
  void broadcastApplicationQuit();

  // All live objects in creation order (destroyed ones leave a null until the next sweep).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  RoutineScheduler& routines() { return routines_; }

  int rootSiblingIndex(const GameObject& root) const;
  void setRootSiblingIndex(GameObject& root, int index);

  // Runs a hook, logging what escapes it.
  template <class F>
  static void guarded(Component& component, const char* hook, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      reportHookFailure(component, hook, e.what());
    } catch (...) {
      reportHookFailure(component, hook, "unknown exception");
    }
  }

 private:
  static void reportHookFailure(Component& component, const char* hook, const char* what);
  void markActive(GameObject& object, std::vector<ObjectId>& activated);
  void collectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
  void forEachComponent(void (*call)(Component&, const void*), const void* context);
  // Calls one frame hook on every started, enabled component whose class still uses it.
  template <class Call>
  void runFramePass(std::uint8_t hook, const char* name, Call call);
  void forgetFrameHooks(Component& component);
  // Mirrors in frameHooks_ whether the passes may call the component, so they pass the idle
  // ones by without touching them; called wherever started, enabled or destroying change.
  void refreshRunnable(Component& component);
  void compact();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> frameList_;  // components with frame hooks; null marks a removed one
  FrameHookTable frameHooks_;          // per entry of frameList_: the hooks still called, and whether it may run
  std::vector<ObjectId> pendingStarts_;
  std::vector<ObjectId> pendingObjectDestroys_;
  std::vector<ObjectId> pendingComponentDestroys_;
  std::vector<ObjectId> constructed_;
  RoutineScheduler routines_;
  int constructionDepth_ = 0;
  bool tombstones_ = false;
};

}  // namespace carom
