/*
 * Lets two fixtures collide only when both carry a tag, both are enabled and the matrix allows
 * their layers; an untagged fixture collides with nothing.
 */
#include "platform/physics/LayerContactFilter.h"

#include <box2d/b2_fixture.h>

#include "platform/physics/FixtureTag.h"
#include "platform/physics/PhysicsLayers.h"

namespace carom {

bool LayerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const auto* a = reinterpret_cast<const FixtureTag*>(fixtureA->GetUserData().pointer);
  const auto* b = reinterpret_cast<const FixtureTag*>(fixtureB->GetUserData().pointer);
  if (a == nullptr || b == nullptr) return false;
  return a->enabled && b->enabled && layers_.collides(a->layer, b->layer);
}

}  // namespace carom
