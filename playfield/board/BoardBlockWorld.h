#pragma once

#include "platform/core/Ref.h"
#include "playfield/blocks/BlockWorld.h"

namespace carom {

class ProceduralLevelFactory;

// The board's part of the blocks' world, answered by the board factory: cell lookups, replacing a
// block, cell overlaps and columns. Everything else keeps the neutral answers, for a playfield
// world to take over by deriving from this one. Without the factory (gone or never set) the board
// calls answer like the neutral world.
class BoardBlockWorld : public BlockWorld {
 public:
  explicit BoardBlockWorld(ProceduralLevelFactory* factory = nullptr);

  void setFactory(ProceduralLevelFactory* factory);

  BlockController* blockAtPositionUsingStoredValues(int column, int rowInPlayfield) override;
  void replaceBlock(BlockController& old, BlockType newType, BlockTreasureType treasure, float angle,
                    bool randomAngle) override;
  bool doesPositionContainBlock(int column, int rowInPlayfield, float scale) const override;
  std::vector<BlockController*> blocksAroundPosition(int column, int rowInPlayfield) override;
  int columnFromWorldPosition(Vector3 position) const override;
  std::uint32_t sliderCollisionMask() const override;

 private:
  Ref<ProceduralLevelFactory> factory_;
};

}  // namespace carom
