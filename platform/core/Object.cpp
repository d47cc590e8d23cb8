#include "platform/core/Object.h"

#include <vector>

namespace carom {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> free;
};

SlotTable& table() {
  static SlotTable instance;
  return instance;
}

}  // namespace

Object::Object() {
  SlotTable& t = table();
  if (t.free.empty()) {
    t.slots.push_back({});
    id_.index = static_cast<std::uint32_t>(t.slots.size() - 1);
  } else {
    id_.index = t.free.back();
    t.free.pop_back();
  }
  Slot& slot = t.slots[id_.index];
  slot.object = this;
  id_.generation = slot.generation;
}

Object::~Object() {
  SlotTable& t = table();
  Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  ++slot.generation;
  t.free.push_back(id_.index);
}

Object* Object::lookup(ObjectId id) {
  const SlotTable& t = table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace carom
