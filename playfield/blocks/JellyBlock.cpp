/*
 * Keeps a jelly's look in step with the hit points of the block above it in the hierarchy.
 * Enabling finds that block, draws the held kind a frame later and subscribes to "BlockWasHit";
 * each such hit then reaches UpdateJelly, which turns remaining hit points into alpha and scales.
 * Disabling drops both the subscription and the block.
 */
#include "playfield/blocks/JellyBlock.h"

#include <any>

#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/SecondaryBlockGraphics.h"

namespace carom {

void JellyBlock::onEnable() {
  BlockController* block = getComponentInParent<BlockController>(true);
  thisBlock_ = Ref<BlockController>(block);
  startingHitpoints = block != nullptr ? block->currentHitPoints : 0;
  Ref<JellyBlock> self(this);
  // The kind and angle are read when the callback runs, so values set later in the enabling frame
  // still show. By then the jelly may be gone or disabled, hence both checks.
  AnimationHelper::playOnNextFrame(this, [self] {
    JellyBlock* jelly = self.get();
    if (jelly == nullptr || !jelly->thisBlock_) return;
    jelly->SetupSilhouette(jelly->thisBlock_->secondaryBlockType, jelly->thisBlock_->secondaryBlockAngle);
  });
  if (SpriteRenderer* renderer = blockRenderer.get()) renderer->color = Rgba::white();
  // Keeps a second enable from subscribing twice.
  if (blockHit_.active()) return;
  blockHit_ = NotificationServer::instance().subscribe(
      gameObject(), "BlockWasHit", NotificationServer::Action([this](const std::any& payload) {
        BlockController* const* hit = NotificationServer::payloadAs<BlockController*>(payload, "[JellyBlock]");
        if (hit != nullptr && *hit != nullptr) UpdateJelly(**hit);
      }));
}

void JellyBlock::onDisable() {
  blockHit_.reset();
  thisBlock_ = {};
}

void JellyBlock::SetupSilhouette(BlockType kind, float angle) {
  if (SpriteRenderer* renderer = silhouetteRenderer.get())
    SecondaryBlockGraphics::showKind(*renderer, kind, angle, false);
}

void JellyBlock::UpdateJelly(const BlockController& block) {
  // The notification comes for other blocks too. At zero hit points the last look stays.
  if (&block != thisBlock_.get() || block.currentHitPoints <= 0) return;
  // A block given its hit points after it was enabled counts from them.
  if (startingHitpoints <= 0)
    startingHitpoints = block.startingHitPoints > 0 ? block.startingHitPoints : block.currentHitPoints;
  // The divisor is above zero here. With 3 of 4 hit points left, every curve is read at 0.75.
  const float t = static_cast<float>(block.currentHitPoints) / static_cast<float>(startingHitpoints);
  if (SpriteRenderer* renderer = blockRenderer.get())
    renderer->color = Rgba{1.0f, 1.0f, 1.0f, hpToAlphaCurve.evaluate(t)};
  if (GameObject* scaled = visuals.get()) {
    const float scale = hpToScaleCurve.evaluate(t);
    scaled->transform()->setLocalScale({scale, scale, scale});
  }
  if (SpriteRenderer* silhouette = silhouetteRenderer.get()) {
    const float scale = 0.5f * hpToSilhouetteScaleCurve.evaluate(t);
    silhouette->transform()->setLocalScale({scale, scale, scale});
  }
}

}  // namespace carom
