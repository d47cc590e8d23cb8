/*
 * Answers the neutral world's two geometric questions, whether a block overlaps a cell and which
 * column a position is nearest to, from the board's origin and spacing.
 */
#include "playfield/blocks/BlockWorld.h"

#include <cmath>

#include "platform/physics/Physics2D.h"
#include "playfield/blocks/BlockGeometry.h"
#include "playfield/physics/PlayfieldPhysics.h"

namespace carom {

bool BlockWorld::doesPositionContainBlock(int column, int rowInPlayfield, float scale) const {
  const Vector3 centre = BlockGeometry::cellPosition(column, rowInPlayfield);
  // Slightly smaller than the cell at scale 1, so a block that just touches the cell's edge from
  // next door isn't counted.
  const float side = 0.99f * BlockGeometry::kSpacing * scale;
  return Physics2D::overlapBox({centre.x, centre.y}, {side, side}, 0.0f, PlayfieldPhysics::kBlockMask) != nullptr;
}

// Rounds to the nearest column without clamping: 2.4 spacings right of kZero gives 2, and 0.6 left
// of it gives -1.
int BlockWorld::columnFromWorldPosition(Vector3 position) const {
  return static_cast<int>(std::lround((position.x - BlockGeometry::kZero.x) / BlockGeometry::kSpacing));
}

}  // namespace carom
