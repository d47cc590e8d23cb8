#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace carom {

// Which copy stands for which original while a live object tree is cloned, so a component's
// references into the copied tree can be pointed at the copies (Component::remapRefs).
class CloneMap {
 public:
  void add(const Object& original, Object& copy) { copies_[key(original.objectId())] = &copy; }

  // The copy of `original` when it lies inside the cloned tree, else nullptr.
  template <class T>
  T* copyOf(const T* original) const {
    if (!original) return nullptr;
    const auto it = copies_.find(key(static_cast<const Object*>(original)->objectId()));
    return it == copies_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // A reference into the cloned tree becomes one to the copy; any other stays as it is.
  template <class T>
  Ref<T> remap(const Ref<T>& ref) const {
    T* copy = copyOf(ref.get());
    return copy ? Ref<T>(copy) : ref;
  }

 private:
  static std::uint64_t key(ObjectId id) { return (static_cast<std::uint64_t>(id.generation) << 32) | id.index; }
  std::unordered_map<std::uint64_t, Object*> copies_;
};

}  // namespace carom
