#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "levels/kinds/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/render/Sprite.h"

namespace carom {

class BallLauncher;
class BlockAnimator;
class Collider2D;
class LineRenderer;
class Material;
class SpriteRenderer;
class Transform;

// One segment of the aim path: a circle of the ball's radius cast from the segment's start along
// the node's up direction to the first contact, drawn as a dotted line with an arrowhead. The next
// node continues from the contact, reflected, or from a sinkhole's exit in the same direction.
// Every node of the chain is recomputed each frame while the root shows; only the root shows
// without bounce vision.
class BallPathNode : public Component {
 public:
  static constexpr float kCastDistance = 50.0f;
  static constexpr std::size_t kCastResults = 15;

  // Scene data.
  Ref<Transform> forwardTangent;  // the segment's start point
  Ref<Transform> arrowHead;
  Ref<BallPathNode> nextNode;
  Ref<LineRenderer> theLine;
  std::uint32_t circleCastLayerMask = 0;
  std::shared_ptr<Material> normalArrowMaterial;
  std::shared_ptr<Material> megaArrowMaterial;
  Ref<SpriteRenderer> arrowHeadSVG;
  Sprite normalArrowHead;
  Sprite bounceVisionArrowHead;
  // Contacts whose centre lies below this end the path.
  float minPoint = -10.75f;

  // Run-time state.
  bool updateDisplay = false;
  std::int32_t circleCastLayerMaskInt = -1;
  RaycastHit2D circleHit;
  float radius = 0.0f;
  bool arrowIsInitialized = false;
  Ref<BlockAnimator> oldBlockAnimator;
  Ref<BlockAnimator> newBlockAnimator;
  Ref<Collider2D> coll;
  std::shared_ptr<Material> currentLineMaterial;
  bool wasMegaScopeLast = false;

  Transform* myTransform();

  void setLaunchAngle(float castRadius);
  void simulateHitPosition(float ballRadiusForBounceCalculation);
  void showArrow(float maxArrowLength);
  void hideArrow();
  void setArrowMaterial();
  void tickleBlock(const RaycastHit2D& hit);
  bool doesNodeHitBlock(BlockType typeToCheck);

  // The last cast's result; its collider reads none once that collider is gone.
  const RaycastHit2D& hit();
  // From the segment's start to the circle's centre at the contact.
  float nodeDistance();

 private:
  // The cast's result, or the previous one when it meets nothing.
  RaycastHit2D findCircleHit(Vector2 lookVector, float ballRadiusForBounceCalculation);
  bool hasBounceVision();
  // Forgets a remembered contact whose collider has gone since.
  void dropVanishedCollider();
  void continueFrom(Vector3 at, Vector2 up, float castRadius);

  Ref<Transform> myTransform_;
  Ref<BallLauncher> launcher_;
  std::array<RaycastHit2D, kCastResults> raycastResults{};
  // The collider of circleHit, held weakly so a stale hit never reaches a freed collider.
  Ref<Collider2D> hitCollider_;
};

}  // namespace carom
