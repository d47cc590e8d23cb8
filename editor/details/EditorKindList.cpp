#include "editor/details/EditorKindList.h"

#include "editor/cells/LevelEditorBlockIconController.h"
#include "editor/cells/LevelEditorCellTemplates.h"
#include "engine/text/AsciiCase.h"
#include "levels/kinds/BlockKinds.h"

namespace carom {

std::vector<BlockType> EditorKindList::regularBlockTypes() {
  return LevelEditorBlockIconController::regularBlockTypes(LevelEditorCellTemplates::iconSet());
}

std::string EditorKindList::weightKey(BlockType kind) { return AsciiCase::toLower(BlockKinds::memberName(kind)); }

}  // namespace carom
