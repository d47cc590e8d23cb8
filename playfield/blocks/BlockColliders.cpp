/*
 * Rebuilds the physics parts of a block for its kind. The old colliders, relays and armour plates
 * go first, then the main shape is added from the physics table, then a contact relay where one is
 * needed, and last the armour plates as child objects. The plates copy the collider object's
 * layer, so that layer has to be set before they are made.
 */
#include "playfield/blocks/BlockColliders.h"

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "playfield/balls/CollisionDelegate.h"
#include "playfield/blocks/BlockContactRelay.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {
namespace {

using P = PlayfieldPhysics;
using Shape = BlockColliderShape::Shape;
constexpr float kHalf = P::kBlockColliderSize / 2.0f;

PolygonCollider2D::Path pathFor(Shape shape) {
  switch (shape) {
    case Shape::triangle:  // the right angle at the lower left; the block's angle turns it
      return {{-kHalf, -kHalf}, {kHalf, -kHalf}, {-kHalf, kHalf}};
    case Shape::smallTriangle:
      return {{-kHalf, -kHalf}, {0.0f, -kHalf}, {-kHalf, 0.0f}};
    case Shape::diamond:
      return {{0.0f, -kHalf}, {kHalf, 0.0f}, {0.0f, kHalf}, {-kHalf, 0.0f}};
    // Boxes and circles have no path; addShape builds them with their own collider types.
    default:
      return {};
  }
}

void addShape(GameObject& object, const BlockColliderShape& shape) {
  Collider2D* collider = nullptr;
  switch (shape.shape) {
    case Shape::box: {
      // Triggers have their own sizes, apart from those of solid shapes.
      const float side = shape.trigger ? P::kPickupTriggerSize : P::kBlockColliderSize;
      collider = object.addComponent<BoxCollider2D>(Vector2{side, side});
      break;
    }
    case Shape::circle:
      collider = object.addComponent<CircleCollider2D>(shape.trigger ? P::kSinkholeTriggerRadius : P::kBoulderRadius);
      break;
    default:
      collider = object.addComponent<PolygonCollider2D>(std::vector<PolygonCollider2D::Path>{pathFor(shape.shape)});
      break;
  }
  collider->setTrigger(shape.trigger);
}

// One armour plate along a side: 0 top, 1 right, 2 bottom, 3 left.
void addArmour(GameObject& colliderObject, int side) {
  GameObject* plate = GameObject::create("armour " + std::to_string(side), colliderObject.transform());
  plate->setLayer(colliderObject.layer());
  // The plate's centre lies half a thickness inside its outer surface, so that surface stands
  // exactly kArmourProud beyond the block's face.
  const float inset = kHalf + P::kArmourProud - P::kArmourThickness / 2.0f;
  const Vector3 places[] = {{0, inset, 0}, {inset, 0, 0}, {0, -inset, 0}, {-inset, 0, 0}};
  plate->transform()->setLocalPosition(places[side]);
  const bool across = side % 2 == 0;
  const Vector2 size = across ? Vector2{P::kBlockColliderSize, P::kArmourThickness}
                              : Vector2{P::kArmourThickness, P::kBlockColliderSize};
  plate->addComponent<BoxCollider2D>(size);
  // Only ball damage is turned off; a bomb ball striking the plate can still harm the block.
  plate->addComponent<BlockContactRelay>()->takeDamageFromBalls = false;
}

}  // namespace

void BlockColliders::build(GameObject& colliderObject, BlockType type) {
  // Removal is immediate, so the new parts never stand beside the old ones.
  for (Collider2D* old : colliderObject.getComponents<Collider2D>()) destroyImmediate(old);
  for (BlockContactRelay* old : colliderObject.getComponents<BlockContactRelay>()) destroyImmediate(old);
  // The child list is copied because destroying a child changes the original. Only children with a
  // relay are removed, which leaves other children in place.
  for (Transform* child : std::vector<Transform*>(colliderObject.transform()->children())) {
    if (child->gameObject()->getComponent<BlockContactRelay>()) destroyImmediate(child->gameObject());
  }
  const BlockColliderShape shape = P::blockCollider(type);
  colliderObject.setLayer(shape.layer);
  addShape(colliderObject, shape);
  // A collision behaviour on the part hands its contacts to the block itself.
  if (colliderObject.getComponent<CollisionDelegate>() == nullptr) colliderObject.addComponent<BlockContactRelay>();
  // As the art draws it: the armoured angle wears its plate on its upright leg; squares on the top,
  // then the bottom.
  const bool angled = shape.shape != Shape::box;
  // Sides are taken in this order, so one armoured side means the top and two mean top and bottom.
  // The table has four entries, which is the most a box can use.
  const int order[] = {0, 2, 1, 3};
  for (int i = 0; i < shape.armouredSides; ++i) addArmour(colliderObject, angled ? 3 : order[i]);
}

}  // namespace carom
