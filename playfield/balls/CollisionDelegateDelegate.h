#pragma once

#include "platform/core/Component.h"

namespace carom {

// A collider part below a block's collision behaviour: hands its contacts up to the behaviour. A
// relayed contact never starts the stuck-ball timer.
class CollisionDelegateDelegate : public Component {
 protected:
  void onCollisionEnter2D(const Collision2D& collision) override;
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace carom
