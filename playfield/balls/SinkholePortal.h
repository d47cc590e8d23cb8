#pragma once

#include "foundation/grid/Vector2i.h"

namespace carom {

// What the director asks of a sinkhole's collision behaviour when it gives out exits after the
// rows moved: the old exit goes, and the sinkhole gets a new one or closes.
class SinkholePortal {
 public:
  virtual ~SinkholePortal() = default;
  virtual void removeExit() = 0;
  virtual void closePortal() = 0;
  // The exit appears at the board cell (column, row).
  virtual void setExit(Vector2i cell) = 0;
};

}  // namespace carom
