#pragma once

#include "foundation/grid/Vector2i.h"

namespace carom {

class ProceduralLevelFactory;

// What the director asks of a sinkhole's collision behaviour when it gives out exits after the
// rows moved: the old exit goes, and the sinkhole gets a new one or closes.
class SinkholePortal {
 public:
  virtual ~SinkholePortal() = default;
  virtual void cleanupExitBlock() = 0;
  virtual void closePortal() = 0;
  // The exit appears on the board at the cell (column, playfield row).
  virtual void setExitBlock(ProceduralLevelFactory& board, Vector2i cell) = 0;
};

}  // namespace carom
