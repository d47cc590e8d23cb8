#pragma once

#include "levels/kinds/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class BlockController;
class SpriteRenderer;

// Draws the kind a block holds (a jelly's content, a polymorph's target) on its own renderer, on
// the frame after the block is enabled.
class SecondaryBlockGraphics : public Component {
 public:
  bool alwaysDefaultRotation = false;
  Ref<SpriteRenderer> secondaryBlockRenderer;

  void SetupSecondaryBlockGraphic(BlockType type, float angle);
  // Shows the held kind's inside art on the renderer (none clears it), turned as that art allows.
  static void showKind(SpriteRenderer& renderer, BlockType type, float angle, bool alwaysDefaultRotation);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Ref<BlockController> thisBlock_;
};

}  // namespace carom
