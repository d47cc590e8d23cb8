/*
 * Computes and draws the aim path as a chain of linked segments. A recompute casts a circle along
 * a node's up direction, places the arrowhead and line, then poses the next node and repeats
 * there, so one call walks down the chain. The result stays in circleHit, which the block test,
 * the tickle and the distance read later without casting again. The arrow has to be shown first:
 * that sets the display flag and creates the line material, and setLaunchAngle draws nothing
 * without them.
 */
#include "playfield/aim/BallPathNode.h"

#include <cmath>
#include <numbers>
#include <span>

#include "engine/logging/KDebug.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/blocks/BlockAnimator.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/sinkholes/SinkholeCollisionDelegate.h"

namespace carom {

namespace {

// With the contact 10 units away the head sits at 10.1 and the line ends at 98% of that, 9.898,
// just short of the head.
constexpr float kArrowOvershoot = 1.01f;
constexpr float kLineShortfall = 0.98f;

// Counter-clockwise from straight up: (0, 1) gives 0, (-1, 0) gives 90 and (1, 0) gives -90.
float degreesOfUp(Vector2 up) { return std::atan2(-up.x, up.y) * 180.0f / std::numbers::pi_v<float>; }

// Needs a unit normal. Direction (0.6, 0.8) on normal (0, -1) has a dot product of -0.8 and comes
// out as (0.6, -0.8).
Vector2 reflect(Vector2 direction, Vector2 normal) {
  return direction - normal * (2.0f * Vector2::dot(direction, normal));
}

SinkholeCollisionDelegate* sinkholeOf(const BlockController& block) {
  return block.colliderObject ? block.colliderObject->getComponent<SinkholeCollisionDelegate>() : nullptr;
}

}  // namespace

Transform* BallPathNode::myTransform() {
  if (!myTransform_) myTransform_ = transform();
  return myTransform_.get();
}

// Takes no angle: zeroing the local rotation makes the node point along its parent's up, so the
// parent's rotation is the aim.
void BallPathNode::setLaunchAngle(float castRadius) {
  radius = castRadius;
  myTransform()->setLocalPositionAndRotation({}, 0.0f);
  if (updateDisplay) simulateHitPosition(radius);
}

void BallPathNode::dropVanishedCollider() {
  if (!hitCollider_) circleHit.collider = nullptr;
}

RaycastHit2D BallPathNode::findCircleHit(Vector2 lookVector, float ballRadiusForBounceCalculation) {
  // -1 means not converted yet, so a later change to circleCastLayerMask needs this set back to -1
  // to take effect.
  if (circleCastLayerMaskInt == -1) circleCastLayerMaskInt = static_cast<std::int32_t>(circleCastLayerMask);
  const Vector3 from = forwardTangent ? forwardTangent->position() : myTransform()->position();
  const int found = Physics2D::circleCast(from.xy(), ballRadiusForBounceCalculation, lookVector,
                                          std::span<RaycastHit2D>(raycastResults), kCastDistance,
                                          static_cast<std::uint32_t>(circleCastLayerMaskInt));
  // Entry 0 outlives the call. On a miss it is returned again, with its collider cleared if that
  // one has gone, so the caller gets no dangling pointer.
  if (found > 0)
    hitCollider_ = raycastResults[0].collider;
  else if (!hitCollider_)
    raycastResults[0].collider = nullptr;
  return raycastResults[0];
}

void BallPathNode::simulateHitPosition(float ballRadiusForBounceCalculation) {
  // Leaving here also stops the recompute for the nodes further down.
  if (!theLine || !currentLineMaterial || !arrowHead) return;
  radius = ballRadiusForBounceCalculation;
  const Vector2 dir = myTransform()->up();
  circleHit = findCircleHit(dir, radius);

  const Vector3 start = forwardTangent ? forwardTangent->position() : myTransform()->position();
  const Vector2 p = start.xy();
  const Vector2 c = circleHit.centroid;
  const Vector2 u = (c - p).normalized();
  const float d = (c - p).magnitude() * kArrowOvershoot;
  const Vector2 tip = p + u * d;
  arrowHead->setPosition({tip.x, tip.y, start.z});
  const Vector2 lineEnd = p + u * (d * kLineShortfall);
  theLine->positions = {start, {lineEnd.x, lineEnd.y, start.z}};
  const float width = theLine->widthMultiplier;
  // Whole tiles: a length of 5.05 at width 0.25 is 20.2, floored to 20. The width test avoids a
  // division by zero.
  const float tiles = width > 0.0f ? std::floor(d / width) : 0.0f;
  currentLineMaterial->setVector(LineRenderer::kTiling, {tiles, 1.0f, 0.0f, 0.0f});

  BallPathNode* next = nextNode.get();
  if (next == nullptr) return;
  // A true result has also set coll and shown that its object has a block, which the next line
  // relies on when it dereferences the lookup.
  if (doesNodeHitBlock(BlockType::sinkHole)) {
    const SinkholeCollisionDelegate* sinkhole = sinkholeOf(*BlockController::findBlockController(coll->gameObject()));
    if (const BlockController* exit = sinkhole ? sinkhole->exitBlock() : nullptr) {
      next->continueFrom(exit->transform()->position(), dir, radius);
      return;
    }
  }
  // Starts from the circle's centre, not the touched surface; from the surface point the next cast
  // would begin overlapping the block.
  next->continueFrom({c.x, c.y, start.z}, reflect(dir, circleHit.normal), radius);
}

void BallPathNode::continueFrom(Vector3 at, Vector2 up, float castRadius) {
  myTransform()->setPositionAndRotation(at, degreesOfUp(up));
  simulateHitPosition(castRadius);
}

// Passing none matches a block of any type. coll is updated before the block lookup, so it can
// change even when the answer is false.
bool BallPathNode::doesNodeHitBlock(BlockType typeToCheck) {
  dropVanishedCollider();
  if (circleHit.centroid.y < minPoint || circleHit.collider == nullptr) return false;
  coll = circleHit.collider;
  const BlockController* block = BlockController::findBlockController(circleHit.collider->gameObject());
  return block != nullptr && (typeToCheck == BlockType::none || block->blockType == typeToCheck);
}

bool BallPathNode::hasBounceVision() {
  if (!launcher_) launcher_ = getComponentInParent<BallLauncher>(true);
  return launcher_ && launcher_->director().hasBounceVision();
}

void BallPathNode::showArrow(float maxArrowLength) {
  if (theLine) theLine->setEnabled(true);
  if (arrowHead) arrowHead->gameObject()->setActive(true);
  updateDisplay = true;
  setArrowMaterial();
  // First show since hideArrow: forgetting the old block lets it tickle again.
  if (!arrowIsInitialized) {
    oldBlockAnimator = nullptr;
    newBlockAnimator = nullptr;
    arrowIsInitialized = true;
  }
  tickleBlock(hit());
  BallPathNode* next = nextNode.get();
  if (next == nullptr) return;
  if (circleHit.centroid.y < minPoint)
    next->hideArrow();
  else if (hasBounceVision())
    next->showArrow(maxArrowLength);
}

void BallPathNode::hideArrow() {
  for (BallPathNode* node = this; node != nullptr; node = node->nextNode.get()) {
    if (node->theLine) node->theLine->setEnabled(false);
    node->updateDisplay = false;
    node->arrowIsInitialized = false;
    if (node->arrowHead) node->arrowHead->gameObject()->setActive(false);
  }
}

void BallPathNode::setArrowMaterial() {
  const bool mega = hasBounceVision();
  if (!theLine) KDebug::LogError("[BallPathNode] Somehow setArrowMaterial() was called when theLine is null... wat?");
  if (!arrowHeadSVG) {
    KDebug::LogError("[BallPathNode] Somehow setArrowMaterial() was called when arrowHeadSVG is null... wat?");
  } else {
    const Sprite& wanted = mega ? bounceVisionArrowHead : normalArrowHead;
    if (arrowHeadSVG->sprite.vector != wanted.vector || arrowHeadSVG->sprite.bitmapPath != wanted.bitmapPath)
      arrowHeadSVG->sprite = wanted;
  }
  if (theLine && (!currentLineMaterial || wasMegaScopeLast != mega)) {
    const std::shared_ptr<Material>& source = mega ? megaArrowMaterial : normalArrowMaterial;
    // A copy per node, because simulateHitPosition writes this segment's own tiling into it.
    currentLineMaterial = std::make_shared<Material>(source ? *source : Material("ArrowLine"));
    theLine->setSharedMaterial(currentLineMaterial);
    wasMegaScopeLast = mega;
  }
  if (BallPathNode* next = nextNode.get()) next->setArrowMaterial();
}

// Plays when the aim arrives on a block, not while it rests there: block A, A, wall, A plays on
// the first and the last. Sinkholes are remembered but not played.
void BallPathNode::tickleBlock(const RaycastHit2D& theHit) {
  if (theHit.collider == nullptr) return;
  BlockController* block = BlockController::findBlockController(theHit.collider->gameObject());
  if (block == nullptr) {
    oldBlockAnimator = nullptr;
    return;
  }
  BlockAnimator* blockAnimator = block->myBlockAnimator.get();
  if (blockAnimator != nullptr && !blockAnimator->blockAnimator)
    blockAnimator->blockAnimator = blockAnimator->getComponentInChildren<Animator>(true);
  if (blockAnimator == nullptr || !blockAnimator->blockAnimator) {
    KDebug::LogError("BallPathNode: BLOCK IS MISSING AN ANIMATOR", block->gameObject());
    return;
  }
  newBlockAnimator = blockAnimator;
  if (block->blockType != BlockType::sinkHole && newBlockAnimator != oldBlockAnimator)
    blockAnimator->blockAnimator->play("Block_Tickle");
  oldBlockAnimator = newBlockAnimator;
}

const RaycastHit2D& BallPathNode::hit() {
  dropVanishedCollider();
  return circleHit;
}

float BallPathNode::nodeDistance() {
  const Vector3 start = forwardTangent ? forwardTangent->position() : myTransform()->position();
  return (circleHit.centroid - start.xy()).magnitude();
}

}  // namespace carom
