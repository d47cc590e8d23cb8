/*
 * Keeps each layer's name and a 32-bit row of the layers it collides with.
 */
#include "platform/physics/PhysicsLayers.h"

namespace carom {

PhysicsLayers::PhysicsLayers() { masks_.fill(~0u); }

void PhysicsLayers::setName(int layer, std::string name) {
  if (valid(layer)) names_[layer] = std::move(name);
}

std::string_view PhysicsLayers::layerToName(int layer) const {
  return valid(layer) ? std::string_view(names_[layer]) : std::string_view();
}

int PhysicsLayers::nameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would match the first of them.
  if (name.empty()) return -1;
  for (int layer = 0; layer < kCount; ++layer) {
    if (names_[layer] == name) return layer;
  }
  return -1;
}

// Both rows change together, so the matrix stays symmetric: a = 3, b = 5 touches bit 5 of
// masks_[3] and bit 3 of masks_[5].
void PhysicsLayers::setCollides(int a, int b, bool collides) {
  if (!valid(a) || !valid(b)) return;
  if (collides) {
    masks_[a] |= bit(b);
    masks_[b] |= bit(a);
  } else {
    masks_[a] &= ~bit(b);
    masks_[b] &= ~bit(a);
  }
}

bool PhysicsLayers::collides(int a, int b) const { return valid(a) && (masks_[a] & bit(b)) != 0; }

std::uint32_t PhysicsLayers::collisionMask(int layer) const { return valid(layer) ? masks_[layer] : 0u; }

}  // namespace carom
