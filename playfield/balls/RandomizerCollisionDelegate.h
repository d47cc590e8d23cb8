#pragma once

#include "platform/core/Ref.h"
#include "playfield/balls/CollisionDelegate.h"

namespace carom {

class ParticleSystem;

// A block the ball flies through and leaves in a random direction; it never takes damage from
// the pass. Its spin animation calls the material swaps by name.
class RandomizerCollisionDelegate : public CollisionDelegate {
 public:
  static constexpr float kSwapBackSeconds = 0.5f;

  Ref<ParticleSystem> randomizerHitEffect;
  std::shared_ptr<Material> randomizerMaterial;

  void handleTrigger(Collider2D* collider) override;
  void resetBlock() override;
  void swapMaterialForward();
  void swapMaterialBack();
  void resetMaterial();

 protected:
  void awake() override;

 private:
  void materialStrength(float value, const std::shared_ptr<Material>& material);
};

}  // namespace carom
