/*
 * Owns the game objects and drives their components through awake, onEnable, start, the frame
 * callbacks, onDisable and onDestroy. Activation changes run down the tree through
 * refreshActivation into refreshComponent, which fires callbacks and queues starts for runStarts.
 * frameList_ and frameHooks_ share slot numbers and tell runFramePass whom to call. A callback may
 * destroy objects, so code that runs them looks its targets up again by ObjectId. Destruction
 * leaves null slots, which keeps positions valid until sweep ends in compact.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace carom {
namespace {

// Callbacks may keep creating or destroying objects; past this many rounds the rest waits.
constexpr int kMaxSweepRounds = 64;

// The cast is unchecked, so the id must come from a T. Callers treat null as an object that is
// already gone.
template <class T>
T* live(ObjectId id) {
  return static_cast<T*>(Object::lookup(id));
}

}  // namespace

World& World::get() {
  static World world;
  return world;
}

// Objects are torn down through destroyNow, so their onDisable and onDestroy still run. This
// repeats in rounds because those callbacks may create new roots.
void World::reset() {
  routines_.clear();
  for (int round = 0; round < kMaxSweepRounds; ++round) {
    std::vector<ObjectId> roots;
    for (const auto& object : objects_) {
      // Ids are gathered first, as destroying one root can free another or grow objects_. Null
      // slots are objects freed since the last compact.
      if (object && !object->transform()->parent()) roots.push_back(object->objectId());
    }
    if (roots.empty()) break;
    for (ObjectId id : roots) {
      if (auto* object = live<GameObject>(id)) destroyNow(*object);
    }
  }
  // Callbacks in the loop above may have started routines again.
  routines_.clear();
  // Frees whatever outlasted the round limit, without callbacks.
  objects_.clear();
  frameList_.clear();
  frameHooks_.clear();
  pendingStarts_.clear();
  pendingObjectDestroys_.clear();
  pendingComponentDestroys_.clear();
  constructed_.clear();
  constructionDepth_ = 0;
  tombstones_ = false;
  SceneManager::reset();
  Templates::clear();
  Clock::instance().reset();
}

GameObject* World::createObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* object = owned.get();
  object->worldIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  // A child joins its parent's scene; only a root asks SceneManager.
  object->sceneHandle_ = parent ? parent->gameObject()->sceneHandle_ : SceneManager::sceneForNewObject();
  if (constructionDepth_ > 0) {
    // Keeps the object inactive until endConstruction, so no awake runs on a half-built tree.
    object->constructing_ = true;
    constructed_.push_back(object->objectId());
  }
  // The transform is attached by hand as the first component, not through addComponent, and so
  // gets no slot in frameList_.
  auto transform = std::make_unique<Transform>();
  object->transform_ = transform.get();
  transform->gameObject_ = object;
  object->components_.push_back(std::move(transform));
  if (parent) {
    // Links directly instead of through setParent: a new object has no world pose to keep, and its
    // local pose stays at the defaults.
    object->transform_->parent_ = parent;
    parent->children_.push_back(object->transform_);
    parent->noteStructureChange();
  }
  refreshActivation(*object);
  return object;
}

void World::addComponent(GameObject& owner, std::unique_ptr<Component> component) {
  Component& added = *component;
  added.gameObject_ = &owner;
  // A component added to an object marked for destruction inherits the mark, which keeps
  // refreshComponent from waking or enabling it.
  added.destroying_ = owner.destroying_;
  owner.components_.push_back(std::move(component));
  owner.transform_->noteStructureChange();
  if (added.frameCallbacks_) {
    added.worldIndex_ = frameList_.size();
    frameList_.push_back(&added);
    // Starts out registered for all hooks; runFramePass drops the unused ones after their first
    // call.
    frameHooks_.append(Component::kAllFrameHooks);
    refreshRunnable(added);
  }
  // Last, because on an active object this runs awake and onEnable at once, and either may destroy
  // the component.
  refreshComponent(added);
}

void World::beginConstruction() { ++constructionDepth_; }

void World::endConstruction() {
  // Only the outermost end activates anything; a surplus call at depth 0 is ignored and does not
  // go negative.
  if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
  // Takes the list away first, so templates built inside an awake below collect into a fresh one.
  const std::vector<ObjectId> built = std::exchange(constructed_, {});
  for (ObjectId id : built) {
    if (auto* object = live<GameObject>(id)) object->constructing_ = false;
  }
  // Everything built becomes active first, so each awake can already find the rest.
  std::vector<ObjectId> activated;
  // The order in the list does not matter: a child reached before its parent is skipped here and
  // switched on by the parent's recursion.
  for (ObjectId id : built) {
    if (auto* object = live<GameObject>(id)) markActive(*object, activated);
  }
  for (ObjectId id : activated) {
    GameObject* object = live<GameObject>(id);
    // Indexes instead of iterators, since an awake may add components and move the vector. The
    // object is looked up after each step and the loop stops if it was destroyed or deactivated.
    for (std::size_t i = 0; object && object->activeInHierarchy_ && i < object->components_.size(); ++i) {
      refreshComponent(*object->components_[i]);
      object = live<GameObject>(id);
    }
  }
}

// Only sets flags and runs no callbacks, so raw pointers are fine here. Parents are listed before
// their children, which makes awake run from the top down.
void World::markActive(GameObject& object, std::vector<ObjectId>& activated) {
  const Transform* parent = object.transform_->parent_;
  const bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
  const bool active = object.activeSelf_ && parentActive && !object.constructing_;
  if (!active || object.activeInHierarchy_) return;
  object.activeInHierarchy_ = true;
  activated.push_back(object.objectId());
  for (Transform* child : object.transform_->children_) markActive(*child->gameObject(), activated);
}

void World::refreshActivation(GameObject& object) {
  const Transform* parent = object.transform_->parent_;
  const bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
  const bool active = object.activeSelf_ && parentActive && !object.constructing_;
  // Ends the recursion where nothing changes: a child with activeSelf_ false stays inactive when
  // its parent turns on, and its subtree is not visited.
  if (active == object.activeInHierarchy_) return;
  // Set before the callbacks, so that code called from them sees the new state and a nested
  // refresh returns early.
  object.activeInHierarchy_ = active;
  const ObjectId id = object.objectId();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    // Routines stop before onDisable runs.
    if (!active) routines_.stopAll(component);
    refreshComponent(component);
    if (!live<GameObject>(id)) return;
  }
  std::vector<ObjectId> children;
  for (Transform* child : object.transform_->children_) children.push_back(child->gameObject()->objectId());
  for (ObjectId childId : children) {
    if (!live<GameObject>(id)) return;
    GameObject* child = live<GameObject>(childId);
    // A child that an earlier callback moved elsewhere is skipped; onReparented has already
    // refreshed it.
    if (child && child->transform_->parent_ == object.transform_) refreshActivation(*child);
  }
}

void World::refreshComponent(Component& component) {
  GameObject& object = *component.gameObject_;
  const ObjectId id = component.objectId();
  // enabled_ is not tested, so awake runs on a disabled component too once its object is active.
  // The flag is set before the call to keep a nested refresh from running awake twice.
  if (object.activeInHierarchy_ && !component.awoken_ && !component.destroying_) {
    component.awoken_ = true;
    guarded(component, "awake", [&] { component.awake(); });
    if (!live<Component>(id)) return;
  }
  // Computed after awake, which may have disabled the component or deactivated its object.
  const bool wanted = object.activeInHierarchy_ && component.enabled_ && component.awoken_;
  if (wanted && !component.enabledInHierarchy_ && !component.destroying_) {
    component.enabledInHierarchy_ = true;
    refreshRunnable(component);
    // startPending_ stops a component that is toggled several times before its start from being
    // queued twice.
    if (!component.started_ && !component.startPending_ && component.frameCallbacks_) {
      component.startPending_ = true;
      pendingStarts_.push_back(id);
    }
    // Last in the branch because it may destroy the component; the flags are already consistent if
    // it disables itself here.
    guarded(component, "onEnable", [&] { component.onEnable(); });
  } else if (!wanted && component.enabledInHierarchy_) {
    component.enabledInHierarchy_ = false;
    refreshRunnable(component);
    guarded(component, "onDisable", [&] { component.onDisable(); });
  }
}

void World::onReparented(GameObject& object) {
  const Transform* parent = object.transform_->parent_;
  // An object moved to the root keeps its scene, as there is no parent to take one from.
  if (parent) moveToScene(object, parent->gameObject()->sceneHandle_);
  refreshActivation(object);
}

void World::moveToScene(GameObject& root, int sceneHandle) {
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  for (GameObject* object : subtree) object->sceneHandle_ = sceneHandle;
}

// Lists each parent before its children; destroyNow walks the list backwards to free children
// first.
void World::collectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
  out.push_back(&root);
  for (Transform* child : root.transform_->children_) collectSubtree(*child->gameObject(), out);
}

// Only marks and queues: pointers stay valid until sweep, but frame callbacks stop at once because
// refreshRunnable sees destroying_.
void World::markForDestroy(GameObject& object) {
  if (object.destroying_) return;
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  for (GameObject* marked : subtree) {
    if (marked->destroying_) continue;
    marked->destroying_ = true;
    for (auto& component : marked->components_) {
      component->destroying_ = true;
      refreshRunnable(*component);
    }
    // Each descendant is queued by itself, so one that is moved out of the subtree before the
    // sweep is still destroyed. Ids already freed along with their root are skipped there.
    pendingObjectDestroys_.push_back(marked->objectId());
  }
}

void World::markForDestroy(Component& component) {
  if (component.destroying_) return;
  // The object keeps a raw pointer to its transform, which the rest of the code follows without a
  // null check.
  if (&component == component.gameObject_->transform_) {
    Log::error("[World] a Transform cannot be destroyed; destroy its object instead", component.gameObject_);
    return;
  }
  component.destroying_ = true;
  refreshRunnable(component);
  pendingComponentDestroys_.push_back(component.objectId());
}

// Works in four passes: mark the subtree, run onDisable on all of it, run onDestroy, then free. No
// onDestroy runs before the whole subtree has been through onDisable.
void World::destroyNow(GameObject& root) {
  // Stops a callback from destroying the same object again from within. destroying_ would not do
  // as the test, since markForDestroy has set it before sweep gets here.
  if (root.beingDestroyed_) return;
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  std::vector<ObjectId> ids;
  for (GameObject* object : subtree) {
    object->beingDestroyed_ = true;
    object->destroying_ = true;
    for (auto& component : object->components_) {
      component->destroying_ = true;
      refreshRunnable(*component);
    }
    ids.push_back(object->objectId());
  }
  for (ObjectId id : ids) {
    GameObject* object = live<GameObject>(id);
    for (std::size_t i = 0; object && i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      routines_.stopAll(component);
      if (component.enabledInHierarchy_) {
        component.enabledInHierarchy_ = false;
        refreshRunnable(component);
        guarded(component, "onDisable", [&] { component.onDisable(); });
      }
    }
  }
  for (ObjectId id : ids) {
    GameObject* object = live<GameObject>(id);
    for (std::size_t i = 0; object && i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      // Again, because an onDisable above may have started routines.
      routines_.stopAll(component);
      // A component that never ran awake gets no onDestroy.
      if (component.awoken_) guarded(component, "onDestroy", [&] { component.onDestroy(); });
    }
  }
  // Callbacks may have added children or re-parented; free whatever hangs below now.
  if (!live<GameObject>(ids.front())) return;
  Transform* transform = root.transform_;
  if (transform->parent_) {
    // The parent outlives this object, so it must drop its pointer before the memory goes.
    std::erase(transform->parent_->children_, transform);
    transform->parent_->noteStructureChange();
  }
  transform->parent_ = nullptr;
  subtree.clear();
  collectSubtree(root, subtree);
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* object = *it;
    for (auto& component : object->components_) {
      // SIZE_MAX means the component has no slot in frameList_.
      if (component->worldIndex_ != SIZE_MAX) forgetFrameHooks(*component);
    }
    // The children were freed earlier in this backward walk, so these pointers are dead.
    object->transform_->children_.clear();
    // Leaves a null slot instead of erasing, which keeps the worldIndex_ of the other objects
    // right until compact.
    objects_[object->worldIndex_].reset();
    tombstones_ = true;
  }
}

void World::destroyNow(Component& component) {
  GameObject& object = *component.gameObject_;
  if (&component == object.transform_) {
    Log::error("[World] a Transform cannot be destroyed; destroy its object instead", &object);
    return;
  }
  // The object's own teardown is already running and will free this component.
  if (object.beingDestroyed_) return;
  const ObjectId id = component.objectId();
  component.destroying_ = true;
  refreshRunnable(component);
  routines_.stopAll(component);
  if (component.enabledInHierarchy_) {
    component.enabledInHierarchy_ = false;
    guarded(component, "onDisable", [&] { component.onDisable(); });
  }
  // onDisable may have destroyed this component or its whole object, which would make both
  // references dangle.
  if (!live<Component>(id)) return;
  if (component.awoken_) guarded(component, "onDestroy", [&] { component.onDestroy(); });
  if (!live<Component>(id)) return;
  routines_.stopAll(component);
  if (component.worldIndex_ != SIZE_MAX) {
    forgetFrameHooks(component);
    tombstones_ = true;
  }
  auto& owned = object.components_;
  // Searched by address, since callbacks may have shifted the positions.
  const auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != owned.end()) owned.erase(it);
  object.transform_->noteStructureChange();
}

// Nulls the slot instead of removing it, because a frame pass may be walking the list right now.
void World::forgetFrameHooks(Component& component) {
  frameList_[component.worldIndex_] = nullptr;
  frameHooks_.forget(component.worldIndex_);
}

void World::refreshRunnable(Component& component) {
  const std::size_t at = component.worldIndex_;
  // Components without a slot fail the range test. The pointer comparison keeps a slot that was
  // nulled from being switched on again.
  if (at >= frameList_.size() || frameList_[at] != &component) return;
  // Must be called after a change to one of these three flags, or the frame hooks go on using the
  // old answer.
  const bool runnable = component.started_ && component.enabledInHierarchy_ && !component.destroying_;
  frameHooks_.setRunnable(at, runnable);
}

void World::runStarts() {
  // A start may enable further components, whose starts then run in the next round of the same
  // call. What is left after the last round stays queued.
  for (int round = 0; round < kMaxSweepRounds && !pendingStarts_.empty(); ++round) {
    const std::vector<ObjectId> due = std::exchange(pendingStarts_, {});
    for (ObjectId id : due) {
      Component* component = live<Component>(id);
      if (!component) continue;
      // Cleared even when the start is skipped, so a component that was disabled meanwhile can be
      // queued again on its next enable.
      component->startPending_ = false;
      if (component->started_ || !component->enabledInHierarchy_ || component->destroying_) continue;
      // Set before the call, so toggling the component inside start does not queue a second one.
      component->started_ = true;
      refreshRunnable(*component);
      guarded(*component, "start", [&] { component->start(); });
    }
  }
}

void World::runFixedUpdate() {
  runFramePass(Component::kFixedUpdateHook, "fixedUpdate", [](Component& c) { c.fixedUpdate(); });
}

void World::runUpdate() {
  runFramePass(Component::kUpdateHook, "update", [](Component& c) { c.update(); });
}

void World::runLateUpdate() {
  runFramePass(Component::kLateUpdateHook, "lateUpdate", [](Component& c) { c.lateUpdate(); });
}

// Positions hold during the pass because destruction only nulls slots: if slot 0 destroys the
// component in slot 1, that slot is forgotten and the pass goes on to slot 2. compact must
// therefore not run inside a pass.
template <class Call>
void World::runFramePass(std::uint8_t hook, const char* name, Call call) {
  // Components added meanwhile wait for the next frame.
  const std::size_t count = frameList_.size();
  for (std::size_t at = frameHooks_.nextDue(hook, 0, count); at < count;
       at = frameHooks_.nextDue(hook, at + 1, count)) {
    Component* c = frameList_[at];
    guarded(*c, name, [&] { call(*c); });
    // A class that leaves the hook to the base never needs it; the call may have destroyed c.
    if (frameList_[at] == c && (c->unusedHooks_ & hook)) frameHooks_.dropHook(at, hook);
  }
}

void World::sweep() {
  for (int round = 0; round < kMaxSweepRounds; ++round) {
    if (pendingComponentDestroys_.empty() && pendingObjectDestroys_.empty()) break;
    // Components go before objects. The queue is emptied first, so anything callbacks mark
    // meanwhile waits for a later round, or for the next sweep once the rounds are used up.
    for (ObjectId id : std::exchange(pendingComponentDestroys_, {})) {
      if (auto* component = live<Component>(id)) destroyNow(*component);
    }
    for (ObjectId id : std::exchange(pendingObjectDestroys_, {})) {
      if (auto* object = live<GameObject>(id)) destroyNow(*object);
    }
  }
  compact();
}

void World::compact() {
  if (!tombstones_) return;
  tombstones_ = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < frameList_.size(); ++i) {
    if (!frameList_[i]) continue;
    // kept never exceeds i, so no unread slot is overwritten. A, null, B becomes A, B, and B's
    // index changes from 2 to 1. The hook slot must move along with the pointer.
    frameList_[kept] = frameList_[i];
    frameHooks_.move(i, kept);
    frameList_[kept]->worldIndex_ = kept;
    ++kept;
  }
  frameList_.resize(kept);
  frameHooks_.shrink(kept);
  // Keeps the remaining order, which is also the sibling order of the root objects.
  std::erase(objects_, nullptr);
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
}

void World::forEachComponent(void (*call)(Component&, const void*), const void* context) {
  std::vector<ObjectId> ids;
  for (const auto& object : objects_) {
    if (!object || !object->activeInHierarchy_ || object->destroying_) continue;
    for (const auto& component : object->components_) {
      // Disabled components are included as long as they are awake and their object is active. Ids
      // are collected first because the calls may change the object list.
      if (component->frameCallbacks_ && component->awoken_) ids.push_back(component->objectId());
    }
  }
  for (ObjectId id : ids) {
    if (auto* component = live<Component>(id); component && !component->destroying_) call(*component, context);
  }
}

void World::broadcastApplicationPause(bool paused) {
  forEachComponent(
      [](Component& c, const void* value) {
        const bool p = *static_cast<const bool*>(value);
        guarded(c, "onApplicationPause", [&] { c.onApplicationPause(p); });
      },
      &paused);
}

void World::broadcastApplicationFocus(bool focused) {
  forEachComponent(
      [](Component& c, const void* value) {
        const bool f = *static_cast<const bool*>(value);
        guarded(c, "onApplicationFocus", [&] { c.onApplicationFocus(f); });
      },
      &focused);
}

void World::broadcastApplicationQuit() {
  forEachComponent([](Component& c, const void*) { guarded(c, "onApplicationQuit", [&] { c.onApplicationQuit(); }); },
                   nullptr);
}

int World::rootSiblingIndex(const GameObject& root) const {
  int index = 0;
  for (const auto& object : objects_) {
    if (object.get() == &root) return index;
    // Roots of different scenes share one list, so only earlier roots of the same scene are
    // counted.
    if (object && !object->transform_->parent_ && object->sceneHandle_ == root.sceneHandle_) ++index;
  }
  return index;
}

void World::setRootSiblingIndex(GameObject& root, int index) {
  std::unique_ptr<GameObject> moved = std::move(objects_[root.worldIndex_]);
  objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(root.worldIndex_));
  std::size_t at = objects_.size();
  int seen = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const auto& object = objects_[i];
    if (!object || object->transform_->parent_ || object->sceneHandle_ != root.sceneHandle_) continue;
    // With scene roots A, B, C, moving A to 1 leaves B, C; C is number 1, so A goes before it: B,
    // A, C. An index that is never reached, negative ones included, puts the object at the end of
    // the list.
    if (seen++ == index) {
      at = i;
      break;
    }
  }
  objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
  // The erase and insert shift the objects in between, and destroyNow finds an object's slot by
  // worldIndex_, so all are renumbered.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i]) objects_[i]->worldIndex_ = i;
  }
}

void World::reportHookFailure(Component& component, const char* hook, const char* what) {
  Log::error("[" + component.typeName() + "] " + hook + " failed: " + what, component.gameObject());
}

}  // namespace carom
