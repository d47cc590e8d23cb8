/*
 * Reacts to a ball passing through by sending "randomizeBall" up the hierarchy, and runs the
 * material swaps that arrive as messages registered in awake(). Swapping forward puts on the
 * randomizer material at full strength; swapping back fades that strength out and restores the
 * original material when the fade completes. A reset goes to the original without a fade.
 */
#include "playfield/balls/RandomizerCollisionDelegate.h"

#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/BallSounds.h"
#include "playfield/balls/Physics2DBall.h"

namespace carom {

void RandomizerCollisionDelegate::handleTrigger(Collider2D* collider) {
  Physics2DBall* ball = triggerBall(collider);
  if (ball == nullptr) return;
  gameObject()->sendMessageUpwards("randomizeBall", static_cast<BlockBall*>(ball),
                                   SendMessageOptions::DontRequireReceiver);
  if (randomizerHitEffect) randomizerHitEffect->play(true);
  callBack(nullptr, takeDamageFromBalls, takeDamageFromBombs);
  NotificationServer::instance().postNotification("randomizerBlockWasHit");
  BallSounds::play("EVENT_Block_Hit_randomizer");
}

void RandomizerCollisionDelegate::awake() {
  CollisionDelegate::awake();
  addMessageHandler("swapMaterialForward", &RandomizerCollisionDelegate::swapMaterialForward);
  addMessageHandler("swapMaterialBack", &RandomizerCollisionDelegate::swapMaterialBack);
  addMessageHandler("resetMaterial", &RandomizerCollisionDelegate::resetMaterial);
}

void RandomizerCollisionDelegate::resetBlock() {
  materialStrength(0.0f, originalMaterial);
  CollisionDelegate::resetBlock();
}

// The material is changed before the strength is written, because the strength goes to the
// material the renderer holds at that moment.
void RandomizerCollisionDelegate::materialStrength(float value, const std::shared_ptr<Material>& material) {
  updateSVGRenderer(material);
  if (SpriteRenderer* renderer = sprite()) renderer->material().setFloat(Material::kStrength, value);
}

void RandomizerCollisionDelegate::swapMaterialForward() { materialStrength(1.0f, randomizerMaterial); }

void RandomizerCollisionDelegate::swapMaterialBack() {
  // Running routines are stopped first, so that a repeated call starts over instead of competing
  // with earlier work.
  stopAllRoutines();
  updateSVGRenderer(randomizerMaterial);
  const Ref<SpriteRenderer> target(sprite());
  // A tween with a completion eases in and out.
  AnimationHelper::lerpMe(
      this, kSwapBackSeconds,
      [target](float t) {
        // Strength is the reverse of progress: at t = 0.25 it is 0.75. The renderer is tested at
        // each step because it may be gone before the half second is over.
        if (target) target->material().setFloat(Material::kStrength, 1.0f - t);
      },
      [this] { materialStrength(0.0f, originalMaterial); });
}

void RandomizerCollisionDelegate::resetMaterial() { updateSVGRenderer(originalMaterial); }

}  // namespace carom
