#pragma once

#include <string>

#include "engine/slots/ServiceSlot.h"
#include "platform/render/Sprite.h"

namespace carom {

// The selected ball pattern's graphics and sound type, as the balls, the waiting balls and the ball
// crates wear them. Crafting installs it; the neutral form has no pattern: empty graphics (the balls
// keep their standard art) and the "standard" sound type.
class BallPatternLooks : public ServiceSlot<BallPatternLooks> {
 public:
  virtual ~BallPatternLooks() = default;
  virtual Sprite main() { return {}; }
  virtual Sprite prepared() { return {}; }
  virtual Sprite thrown() { return {}; }
  virtual Sprite hit() { return {}; }
  virtual Sprite crate() { return {}; }
  virtual std::string soundType() { return "standard"; }
  // The selected pattern's id for log lines; empty without one.
  virtual std::string patternID() { return {}; }
};

}  // namespace carom
