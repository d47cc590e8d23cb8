/*
 * Puts the art of a held kind on a sprite renderer, choosing both sprite and rotation. The
 * component does it for its own block one frame after being enabled, through
 * SetupSecondaryBlockGraphic. The work itself sits in the static showKind, which JellyBlock also
 * calls with a renderer of its own.
 */
#include "playfield/blocks/SecondaryBlockGraphics.h"

#include "engine/scheduling/AnimationHelper.h"
#include "levels/themes/TilesetController.h"
#include "levels/themes/TilesetMeta.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/blocks/BlockArt.h"
#include "playfield/blocks/BlockController.h"

namespace carom {

void SecondaryBlockGraphics::onEnable() {
  thisBlock_ = Ref<BlockController>(gameObject()->getComponent<BlockController>());
  Ref<SecondaryBlockGraphics> self(this);
  AnimationHelper::playOnNextFrame(this, [self] {
    SecondaryBlockGraphics* graphics = self.get();
    // onDisable clears thisBlock_, so a block disabled before the next frame draws nothing.
    if (graphics == nullptr || !graphics->thisBlock_) return;
    graphics->SetupSecondaryBlockGraphic(graphics->thisBlock_->secondaryBlockType,
                                         graphics->thisBlock_->secondaryBlockAngle);
  });
}

void SecondaryBlockGraphics::onDisable() { thisBlock_ = {}; }

void SecondaryBlockGraphics::SetupSecondaryBlockGraphic(BlockType type, float angle) {
  if (SpriteRenderer* renderer = secondaryBlockRenderer.get()) showKind(*renderer, type, angle, alwaysDefaultRotation);
}

void SecondaryBlockGraphics::showKind(SpriteRenderer& renderer, BlockType type, float angle,
                                      bool alwaysDefaultRotation) {
  if (type == BlockType::none) {
    renderer.sprite = {};
    return;
  }
  const TilesetMeta* art = TilesetController::tileForType(type);
  const TilesetMeta::Art interior = art ? art->svgForInteriors(0.0f) : nullptr;
  // Interior art wins; without a tile or interior art the kind's ordinary sprite is used.
  renderer.sprite = interior ? BlockArt::spriteFor(*interior) : BlockArt::spriteFor(type);
  float turn = angle;
  // The rotating kind is shown at 45 degrees whatever the angle and flag say. For others an angle
  // of 90 stays 90 only if the tile can rotate and the default rotation isn't forced; otherwise it
  // becomes 0.
  if (type == BlockType::rotating) {
    turn = 45.0f;
  } else if (alwaysDefaultRotation || art == nullptr || !art->canRotate) {
    turn = 0.0f;
  }
  renderer.transform()->setLocalRotation(turn);
}

}  // namespace carom
