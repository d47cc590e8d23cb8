#include "editor/details/EditorKindList.h"

#include <algorithm>

#include "editor/cells/LevelEditorBlockIconController.h"
#include "editor/cells/LevelEditorCellTemplates.h"
#include "levels/kinds/BlockKinds.h"

namespace carom {

std::vector<BlockType> EditorKindList::regularBlockTypes() {
  std::vector<BlockType> kinds;
  // A kind listed twice would have two cells, and the second would write over the first's weight.
  for (BlockType kind : LevelEditorBlockIconController::regularBlockTypes(LevelEditorCellTemplates::iconSet())) {
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  return kinds;
}

std::string EditorKindList::weightKey(BlockType kind) { return BlockKinds::levelDataName(kind); }

}  // namespace carom
