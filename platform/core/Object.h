#pragma once

#include <cstddef>
#include <cstdint>

namespace carom {

// The identity every scene object and component carries: a slot index plus the slot's
// generation, so a handle taken before destruction never matches whatever reuses the slot.
struct ObjectId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

class Object;

// One entry of the table behind ObjectId: the object living in it and its current generation.
struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Base of GameObject and Component. Construction takes a slot, destruction frees it; only the
// main thread creates or destroys objects.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId objectId() const { return id_; }
  // True from the moment destroy() marks the object until it is freed at the end of the frame.
  bool isDestroying() const { return destroying_; }

  // The live object in the slot, or nullptr once it was destroyed.
  static Object* lookup(ObjectId id) {
    if (id.index >= slotCount_) return nullptr;
    const ObjectSlot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

 protected:
  friend class World;
  bool destroying_ = false;

 private:
  // Where the slot table keeps its entries, set whenever it grows: handles are read every frame
  // by the thousand, so a lookup reads two words and the slot.
  static inline ObjectSlot* slots_ = nullptr;
  static inline std::size_t slotCount_ = 0;
  ObjectId id_;
};

}  // namespace carom
