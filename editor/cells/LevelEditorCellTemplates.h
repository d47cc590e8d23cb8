#pragma once

#include <vector>

#include "editor/cells/LevelEditorBlockIcon.h"

namespace carom {

class GameObject;
class LevelEditorBlockPlace;

// The recipes of the editor's cells: the icon layer (every block kind and treasure the game has
// art for, in kind order, then treasures) and the cell itself, plain or with a row label and a
// details button for the board.
class LevelEditorCellTemplates {
 public:
  static constexpr const char* kCell = "LevelEditorBlockPlace";
  static constexpr const char* kBoardCell = "LevelEditorBoardCell";
  static void registerAll();
  static const std::vector<LevelEditorBlockIcon>& iconSet();
  // The plain cell on root, for recipes that add to it.
  static LevelEditorBlockPlace* buildPlainCell(GameObject& root);
};

}  // namespace carom
