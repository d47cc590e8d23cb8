#pragma once

#include <string>

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class LevelEditorBlockPlace;
class Text;
class Transform;

// The tile palette: an empty tile, a procedural tile and one tile per icon of the set; the tile
// pressed last shows in the large preview, which is the brush the board paints with.
class LevelEditorTileSelect : public SingletonComponent<LevelEditorTileSelect> {
 public:
  Ref<Transform> tileGridHolder;
  // The recipe of a palette tile.
  std::string firstBlock;
  Ref<Transform> displayTileHolder;
  Ref<Text> displayBlockName;
  int tileIndex = 0;
  Ref<LevelEditorBlockPlace> displayBlock;
  bool gridWasGenerated = false;

  void generateGrid();
  LevelEditorBlockPlace* selectedBlock() const;
  void blockPressed(LevelEditorBlockPlace* theBlock);
  void selectBlock(LevelEditorBlockPlace& theBlock);
  LevelEditorBlockPlace* nextBlock();
  void clearGrid();

 protected:
  void awake() override;
};

}  // namespace carom
