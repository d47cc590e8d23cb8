#include "playfield/board/FactoryBallBoard.h"

#include "levels/board/ProceduralLevelFactory.h"

namespace carom {

float FactoryBallBoard::blockSize() const { return factory_.blockSize; }

int FactoryBallBoard::rowsInPlayfield() const { return factory_.rowsInPlayfield; }

BoardCell FactoryBallBoard::cellAt(Vector2 worldPosition) const {
  const Vector2i cell = factory_.blockPositionFromWorldPosition({worldPosition.x, worldPosition.y, 0.0f});
  return {.row = cell.y, .column = cell.x};
}

bool FactoryBallBoard::hasBlockAt(BoardCell cell) const {
  // A block flying into the cell is stored there before its collider is back on the block layers.
  return factory_.blockAtPositionUsingStoredValues(cell.column, cell.row) != nullptr ||
         factory_.doesPositionContainBlock(cell.column, cell.row, 1.0f);
}

void FactoryBallBoard::insertRandomizerAt(BoardCell cell) {
  factory_.instantInsertBlockAt(BlockType::randomizer, 1, cell.row, cell.column, false);
}

}  // namespace carom
