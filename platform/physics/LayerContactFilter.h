#pragma once

#include <box2d/b2_world_callbacks.h>

namespace carom {

class PhysicsLayers;

// Decides pairs by the 32-layer matrix (Box2D's own 16 category bits are too few) and by the
// fixtures' enabled flags. Called by Box2D inside the step; reads only.
class LayerContactFilter : public b2ContactFilter {
 public:
  explicit LayerContactFilter(const PhysicsLayers& layers) : layers_(layers) {}
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

 private:
  const PhysicsLayers& layers_;
};

}  // namespace carom
