#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace carom {

class Rigidbody2D;
struct ShapePlacement;

// Base of the collider shapes. Without a Rigidbody2D on the object or above it, the collider
// is static and follows its transform by teleporting: give a moving collider a kinematic
// Rigidbody2D so what it meets feels its motion. A collider on a child of its body that moves
// against the body is rebuilt there (its contacts end and begin again). The object's scale
// is taken when the collider is built. Its fixtures exist while it is active and enabled;
// they take the object's layer (a layer change applies at the next step or query).
class Collider2D : public Component {
 public:
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  Vector2 offset() const { return offset_; }
  void setOffset(Vector2 offset);
  const PhysicsMaterial2D& sharedMaterial() const { return material_; }
  void setSharedMaterial(PhysicsMaterial2D material);

  // The body it belongs to; none for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  bool overlapPoint(Vector2 point) const;
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

 protected:
  // Appends the Box2D shapes of this collider; a shape it cannot make is a log line.
  virtual void makeShapes(const ShapePlacement& placement, std::vector<std::unique_ptr<b2Shape>>& shapes) const = 0;
  // Call after a shape setting changed.
  void rebuild();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsSystem;

  std::vector<b2Fixture*> fixtures_;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
  Ref<Rigidbody2D> rigidbody_;
  Vector2 offset_;
  PhysicsMaterial2D material_;
  bool trigger_ = false;
  Vector2 syncedPosition_;  // own body pose last taken from the transform
  float syncedRotation_ = 0.0f;
  // Where it sits on its rigidbody, as built: its offset and its turn as sine and cosine.
  struct BodyPlacement {
    Vector2 offset;
    float sine = 0.0f;
    float cosine = 1.0f;
  };
  BodyPlacement placed_;
};

}  // namespace carom
