#pragma once

#include <string>

#include "levels/kinds/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// What a block needs of a ball that touches it. The ball component of the launcher derives from
// this; tests use small stand-ins.
class BlockBall : public Component {
 public:
  virtual int damageAmount() const = 0;
  virtual bool isBombBall() const { return false; }
  virtual bool isSuperBall() const { return false; }
  virtual int powerupLevel() const { return 0; }
  virtual bool hasAccelerated() const { return false; }
  // The ball kind's text, the tail of its hit sound key.
  virtual std::string typeString() const { return "standard"; }
  virtual void incrementBounceCount() {}
  // Held by a capturing block at its position; let go after the delay in seconds.
  virtual void captured(Vector3 /*blockPosition*/, BlockType /*blockType*/) {}
  virtual void uncapture(float /*delay*/, BlockType /*blockType*/) {}
  virtual void randomizeDirection() {}
  virtual void startPowerupEffect() {}
};

}  // namespace carom
