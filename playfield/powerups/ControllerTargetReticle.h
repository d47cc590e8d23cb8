#pragma once

#include "platform/core/Vector.h"

namespace carom {

// The cell a game controller aims the mallet or the bomb at: columns either side of the middle one,
// rows from the top of the playfield down to its last row, one step per stick push.
class ControllerTargetReticle {
 public:
  struct Board {
    Vector3 zeroPosition;
    float blockSize = 1.0f;
    int columns = 7;
    int rows = 7;
  };
  struct Cell {
    int column = 0;
    int row = 0;
  };

  // Back to the middle column, halfway down.
  void reset(const Board& board);
  // One column and/or one row toward a stick held past the dead zone; true when the cell changed.
  bool step(Vector2 stick, float deadzone);
  Cell cell() const { return cell_; }
  Vector3 worldPosition() const;

 private:
  Board board_;
  Cell cell_;
};

}  // namespace carom
