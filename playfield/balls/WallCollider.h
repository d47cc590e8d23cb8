#pragma once

#include "platform/core/Component.h"

namespace carom {

// A side or top wall: plays the wall sounds on contact.
class WallCollider : public Component {
 protected:
  void onCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace carom
