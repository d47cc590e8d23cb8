#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/logging/KDebug.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace carom {

// Copies of one interface element (a list row, a button) cloned from an inactive template in the
// scene, handed out in order and taken back all at once when a screen is rebuilt. The pool never
// destroys its copies; it holds them weakly, so a copy destroyed elsewhere is simply skipped.
// Main thread only.
template <class T>
  requires std::is_base_of_v<Component, T>
class TypedObjectPool {
 public:
  TypedObjectPool(T* templateObject, std::size_t initialSize) : templateObject_(templateObject) {
    if (!templateObject) {
      KDebug::LogError("[TypedObjectPool] template object is null");
      return;
    }
    activeObjects_.reserve(initialSize);
    templateObject->gameObject()->setActive(false);
  }

  // An idle copy when there is one, else a new clone named after the template and the clone count
  // ("Row0", "Row1", ...); none (logged) when cloning fails.
  T* nextItem() {
    while (!poolQueue_.empty()) {
      T* idle = poolQueue_.front().get();
      poolQueue_.pop_front();
      if (!idle) continue;
      activeObjects_.push_back(idle);
      idle->gameObject()->setActive(true);
      return idle;
    }
    T* original = templateObject_.get();
    T* copy = original ? instantiate(*original, original->transform()->parent()) : nullptr;
    if (!copy) {
      KDebug::LogError("[TypedObjectPool] Failed to Instantiate a new copy of template: '" +
                       (original ? original->gameObject()->name() : std::string("null")) + "'");
      return nullptr;
    }
    copy->gameObject()->setName(original->gameObject()->name() + std::to_string(count_++));
    copy->gameObject()->setActive(true);
    activeObjects_.push_back(copy);
    return copy;
  }

  // Parks one copy; it also leaves the handed-out list, so a later reset cannot queue it twice.
  void returnToPool(T* item) {
    if (!item) return;
    const auto found = std::find(activeObjects_.begin(), activeObjects_.end(), item);
    if (found != activeObjects_.end()) activeObjects_.erase(found);
    park(item);
  }

  // Parks every handed-out copy in hand-out order, so the next cycle reuses them in that order.
  void reset() {
    for (const auto& item : activeObjects_) park(item.get());
    if (T* original = templateObject_.get()) original->gameObject()->setActive(false);
    activeObjects_.clear();
  }

  void activate(T* item, bool active) {
    if (item) item->gameObject()->setActive(active);
  }

  // index < Count(); none when that copy has been destroyed since.
  T* operator[](std::size_t index) const { return activeObjects_[index].get(); }
  std::size_t Count() const { return activeObjects_.size(); }
  T* templateObject() const { return templateObject_.get(); }
  const std::deque<Ref<T>>& poolQueue() const { return poolQueue_; }

 private:
  void park(T* item) {
    if (!item) return;
    item->gameObject()->setActive(false);
    poolQueue_.push_back(item);
  }

  Ref<T> templateObject_;
  std::vector<Ref<T>> activeObjects_;
  std::deque<Ref<T>> poolQueue_;
  std::int32_t count_ = 0;
};

}  // namespace carom
