#pragma once

#include <cstdint>
#include <string>

#include "levels/kinds/BlockType.h"
#include "platform/core/Ref.h"

namespace carom {

class BlockController;

// When an in-level lesson fires for its block kind.
enum class AnimatedTutorialTrigger : std::int32_t { onscreen = 0, survive = 1, destroy = 2, damaged = 3 };

// One in-level lesson: the block kind it teaches, when it fires, its bubble text and the size of
// the frame around the block, and the block that fired it.
struct AnimatedTutorialEvent {
  std::string configName;
  BlockType targetBlock = BlockType::square;
  AnimatedTutorialTrigger triggerType = AnimatedTutorialTrigger::onscreen;
  std::string infoLocKey;
  bool frameLocksToBlockXPosition = false;
  int frameSizeRows = 1;
  int frameSizeColumns = 1;
  Ref<BlockController> blockToHighlight;
};

}  // namespace carom
