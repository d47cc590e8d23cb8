#pragma once

#include "playfield/balls/BallBoard.h"

namespace carom {

class ProceduralLevelFactory;

// The board factory as the balls see it; the factory owns one (ProceduralLevelFactory::ballBoard).
class FactoryBallBoard : public BallBoard {
 public:
  explicit FactoryBallBoard(ProceduralLevelFactory& factory) : factory_(factory) {}

  float blockSize() const override;
  int rowsInPlayfield() const override;
  BoardCell cellAt(Vector2 worldPosition) const override;
  // A block stored in the cell or a block collider over it.
  bool hasBlockAt(BoardCell cell) const override;
  void insertRandomizerAt(BoardCell cell) override;

 private:
  ProceduralLevelFactory& factory_;
};

}  // namespace carom
