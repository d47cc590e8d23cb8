/*
 * Registers for the flash message and fades the material's strength out, finding the renderer on
 * first use and doing nothing when there is none.
 */
#include "playfield/balls/SuperWumbleHitFlash.h"

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace carom {

void SuperWumbleHitFlash::awake() { addMessageHandler("superWUmbleHitFlash", &SuperWumbleHitFlash::superWUmbleHitFlash); }

void SuperWumbleHitFlash::superWUmbleHitFlash() {
  if (meshRenderer == nullptr) meshRenderer = gameObject()->getComponent<MeshRenderer>();
  if (meshRenderer == nullptr) return;
  // The closure keeps a Ref and tests it at each step, since the renderer may disappear during the
  // fade.
  AnimationHelper::lerpMe(this, kFlashSeconds, [renderer = Ref<Renderer>(meshRenderer)](float t) {
    if (renderer) renderer->material().setFloat(Material::kStrength, 1.0f - t);
  });
}

}  // namespace carom
