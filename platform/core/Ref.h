#pragma once

#include <type_traits>

#include "platform/core/Object.h"

namespace carom {

// Weak handle to a GameObject or Component: reads nullptr once the target has been freed (at
// the end-of-frame sweep after destroy(), at once after destroyImmediate()), even when its slot
// is reused. Cheap to copy; may be carried across threads, but only read on
// the main thread.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: an empty handle reads like a null pointer
  Ref(T* target) : id_(target ? toObject(target)->objectId() : ObjectId{}) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const {
    Object* object = Object::lookup(id_);
    return object ? static_cast<T*>(object) : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  ObjectId id() const { return id_; }

  // Two handles are equal when they name the same target, or are both none.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return get() == other.get();
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  static const Object* toObject(const T* target) { return target; }
  ObjectId id_;
};

}  // namespace carom
