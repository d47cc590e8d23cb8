#pragma once

#include "platform/core/Vector.h"

namespace carom {

struct BoardCell {
  int row = 0;
  int column = 0;
};

// What a ball asks of the board: cell size, the cell under a point, and a randomizer block
// inserted into an empty cell. The board factory implements it.
class BallBoard {
 public:
  virtual ~BallBoard() = default;
  virtual float blockSize() const = 0;
  virtual int rowsInPlayfield() const = 0;
  virtual BoardCell cellAt(Vector2 worldPosition) const = 0;
  virtual bool hasBlockAt(BoardCell cell) const = 0;
  virtual void insertRandomizerAt(BoardCell cell) = 0;
};

}  // namespace carom
