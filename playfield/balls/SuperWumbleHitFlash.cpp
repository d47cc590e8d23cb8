#include "playfield/balls/SuperWumbleHitFlash.h"

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace carom {

void SuperWumbleHitFlash::superWUmbleHitFlash() {
  if (meshRenderer == nullptr) meshRenderer = gameObject()->getComponent<MeshRenderer>();
  if (meshRenderer == nullptr) return;
  MeshRenderer* renderer = meshRenderer;
  AnimationHelper::lerpMe(this, kFlashSeconds,
                          [renderer](float t) { renderer->material().setFloat("_Strength", 1.0f - t); });
}

}  // namespace carom
