/*
 * Stretches an ooze block's sprites toward a neighbouring cell by feeding shader properties from
 * curves. SetMyDirection stops the block's animator, sets up the material and restarts the track;
 * moveToTime then applies the curves for each moment. The callback given to the driver calls
 * reset, which flattens the deformation and restarts the idle animation. isDirectionSet links the
 * three: it is set on aiming and cleared on reset, so the next run aims afresh.
 */
#include "playfield/blocks/SimpleAnimationOozeOsmosis.h"

#include "engine/logging/KDebug.h"
#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockAnimator.h"
#include "playfield/blocks/BlockController.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

BlockController* SimpleAnimationOozeOsmosis::ooze() {
  // Looked up on first use and again whenever the stored reference is empty.
  if (!block_) block_ = Ref<BlockController>(getComponentInParent<BlockController>(true));
  return block_.get();
}

void SimpleAnimationOozeOsmosis::SetMyDirection(Vector2i direction) {
  BlockController* block = ooze();
  if (block == nullptr) {
    KDebug::LogError("[SimpleAnimationOozeOsmosis] No ooze block above " + gameObject()->name(), gameObject());
    return;
  }
  if (BlockAnimator* animator = block->myBlockAnimator.get()) {
    // Switched off while the track drives the same block's look.
    if (Animator* machine = animator->blockAnimator.get()) machine->setEnabled(false);
  }
  isDirectionSet = true;
  for (SpriteRenderer* renderer : {targetSVGRenderer.get(), translucentSVGRenderer.get()}) {
    if (renderer == nullptr) continue;
    // Created once and shared by both renderers. It is a copy of oozeMaterial, so setting it up
    // leaves the configured material unchanged.
    if (!oozeMaterialInstance_) {
      oozeMaterialInstance_ =
          oozeMaterial ? std::make_shared<Material>(*oozeMaterial) : std::make_shared<Material>("Ooze");
    }
    renderer->setSharedMaterial(oozeMaterialInstance_);
    Material& properties = renderer->material();
    properties.setVector(kDeformDirection,
                         {static_cast<float>(direction.x), static_cast<float>(direction.y), 0.0f, 0.0f});
    properties.setFloat(kDeformTranslate, translateDir);
    properties.setFloat(kDeformRoundness, static_cast<float>(deformRoundness));
    properties.setFloat(kPinchScalar, pinchScalar);
  }
  if (SimpleAnimator* driver = myAnimator.get()) {
    Ref<SimpleAnimationOozeOsmosis> self(this);
    // The callback holds a Ref because the driver may outlive this track.
    driver->restartAnimation(true, [self] {
      if (SimpleAnimationOozeOsmosis* track = self.get()) track->reset();
    });
  }
}

void SimpleAnimationOozeOsmosis::moveToTime(float time) {
  // Covers a track played without a prior SetMyDirection: it aims along stretchVector, (0, 1) or
  // upward by default. With setVector off, the caller has to aim it first.
  if (setVector && !isDirectionSet) SetMyDirection(stretchVector);
  const float stretch = osmosisStrectch.evaluate(time);
  for (SpriteRenderer* renderer : {targetSVGRenderer.get(), translucentSVGRenderer.get()}) {
    if (renderer == nullptr) continue;
    renderer->material().setFloat(kDeformAmplification, stretch);
    // The swap curve works as a switch: 0.6 shows the bulging sprite, exactly 0.5 still the
    // standard one.
    renderer->sprite = SVGSwap.evaluate(time) > 0.5f ? buldgeOoze : standardOoze;
  }
  if (SpriteRenderer* target = targetSVGRenderer.get())
    target->sortingOrder = static_cast<int>(sortingOrder.evaluate(time));
}

void SimpleAnimationOozeOsmosis::reset() {
  for (SpriteRenderer* renderer : {targetSVGRenderer.get(), translucentSVGRenderer.get()}) {
    if (renderer == nullptr) continue;
    Material& properties = renderer->material();
    // Roundness and pinch are left as they are, since SetMyDirection writes them again before the
    // next stretch.
    properties.setVector(kDeformDirection, {0.0f, 0.0f, 0.0f, 0.0f});
    properties.setFloat(kDeformTranslate, 0.0f);
    properties.setFloat(kDeformAmplification, 0.0f);
  }
  isDirectionSet = false;
  if (BlockController* block = ooze()) {
    if (BlockAnimator* animator = block->myBlockAnimator.get()) animator->restartIdle(false, false);
  }
}

}  // namespace carom
