#include "levels/board/PooledBlock.h"

namespace carom {

AnimationCurve PooledBlock::insertNewBlockLerpCurve() const {
  // A third of a second, leaving fast and settling into the cell.
  return AnimationCurve({{0.0f, 0.0f, 0.0f, 6.0f}, {0.3f, 1.0f, 0.0f, 0.0f}});
}

}  // namespace carom
