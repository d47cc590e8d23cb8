#pragma once

#include <string>

#include "levels/kinds/BlockTreasureType.h"
#include "levels/kinds/BlockType.h"

namespace carom {

// One graphic of the editor's icon set: a block kind or a treasure, and the art that shows it.
struct LevelEditorBlockIcon {
  BlockType block = BlockType::none;
  BlockTreasureType treasure = BlockTreasureType::none;
  std::string artName;
};

}  // namespace carom
