/*
 * Hands out and reclaims the slots behind object identities, reusing freed slots before the table
 * grows.
 */
#include "platform/core/Object.h"

#include <vector>

namespace carom {
namespace {

struct SlotTable {
  std::vector<ObjectSlot> slots;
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
    // Growth may move the entries, so the cached pointer and count that lookup reads must be
    // refreshed here.
    t.slots.push_back({});
    slots_ = t.slots.data();
    slotCount_ = t.slots.size();
    id_.index = static_cast<std::uint32_t>(t.slots.size() - 1);
  } else {
    id_.index = t.free.back();
    t.free.pop_back();
  }
  ObjectSlot& slot = t.slots[id_.index];
  slot.object = this;
  id_.generation = slot.generation;
}

Object::~Object() {
  SlotTable& t = table();
  ObjectSlot& slot = t.slots[id_.index];
  slot.object = nullptr;
  // An id for slot 3, generation 1 stops matching once this makes it 2.
  ++slot.generation;
  t.free.push_back(id_.index);
}

}  // namespace carom
