/*
 * Makes an arrow block push a ball along its direction for a limited number of hits per turn. A
 * trigger checks the remaining hits, redirects the ball, pops the art and reports to the block;
 * the last hit dims the arrow. The end of a turn, or being enabled again, restores the count and
 * brightens a dimmed arrow.
 */
#include "playfield/balls/DirectionCollisionDelegate.h"

#include <cmath>
#include <numbers>

#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/Physics2DBall.h"

namespace carom {

void DirectionCollisionDelegate::onEnable() {
  resetHitsInTurn();
  turnCompleted_ = NotificationServer::instance().subscribe(
      gameObject(), "turnDidComplete", NotificationServer::SimpleAction([this] { resetHitsInTurn(); }));
}

void DirectionCollisionDelegate::onDisable() { turnCompleted_.reset(); }

void DirectionCollisionDelegate::resetHitsInTurn() {
  hitsLeftThisTurn_ = hitsPerTurnBeforeDeactivate;
  if (deactivatedState_) setActivatedState();
}

void DirectionCollisionDelegate::handleTrigger(Collider2D* collider) {
  Physics2DBall* ball = triggerBall(collider);
  if (ball == nullptr) return;
  // Reached with no hits left: the ball flies on unchanged and the block is not told.
  if (hitsLeftThisTurn_ <= 0) {
    if (!deactivatedState_) setDeactivatedState();
    return;
  }
  if (hitEffect) hitEffect->play(true);
  redirect(ball);
  boingPop();
  callBack(ball, takeDamageFromBalls, takeDamageFromBombs);
  // Comes after the pop, so on the last hit the fade cancels the pop just started.
  if (--hitsLeftThisTurn_ <= 0) setDeactivatedState();
}

void DirectionCollisionDelegate::redirect(Physics2DBall* ball) const {
  // Exact angles only: an arrow at any other turn counts the hit but leaves the flight alone.
  const float angle = transform()->rotation();
  // Rotation runs counterclockwise from an arrow pointing up, so 90 degrees points left and 270
  // points right.
  if (angle == 0.0f)
    ball->boostVelocityInDirection({0.0f, 1.0f});
  else if (angle == 90.0f)
    ball->boostVelocityInDirection({-1.0f, 0.0f});
  else if (angle == 180.0f)
    ball->boostVelocityInDirection({0.0f, -1.0f});
  else if (angle == 270.0f)
    ball->boostVelocityInDirection({1.0f, 0.0f});
}

void DirectionCollisionDelegate::boingPop() {
  SpriteRenderer* art = sprite();
  if (art == nullptr || deactivatedState_) return;
  const Ref<Transform> target(art->transform());
  AnimationHelper::lerpMe(this, kPopSeconds, [target](float t) {
    if (!target) return;
    // The sine is 0 at t = 0, 1 at t = 0.5 and back to about 0 at t = 1, so the art swells to
    // kPopScale and returns to its normal size.
    const float scale = 1.0f + (kPopScale - 1.0f) * std::sin(std::numbers::pi_v<float> * t);
    target->setLocalScale({scale, scale, 1.0f});
  });
}

void DirectionCollisionDelegate::fade(float fromAlpha, float toAlpha, float fromScale, float toScale) {
  // Ends a pop or earlier fade still running on this component, since they write the same scale
  // and would fight over it.
  stopAllRoutines();
  SpriteRenderer* art = sprite();
  if (art == nullptr) return;
  const Ref<SpriteRenderer> target(art);
  AnimationHelper::lerpMe(this, kFadeSeconds, [target, fromAlpha, toAlpha, fromScale, toScale](float t) {
    if (!target) return;
    target->material().setFloat(Material::kAlpha, AnimationHelper::lerpNoClamp(fromAlpha, toAlpha, t));
    const float scale = AnimationHelper::lerpNoClamp(fromScale, toScale, t);
    target->transform()->setLocalScale({scale, scale, 1.0f});
  });
}

void DirectionCollisionDelegate::setDeactivatedState() {
  fade(1.0f, kDimAlpha, 1.0f, kDimScale);
  deactivatedState_ = true;
}

void DirectionCollisionDelegate::setActivatedState() {
  fade(kDimAlpha, 1.0f, kDimScale, 1.0f);
  deactivatedState_ = false;
}

}  // namespace carom
