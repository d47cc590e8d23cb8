#pragma once

#include "platform/core/Component.h"

namespace carom {

class BlockController;

// Hands a block part's contacts to the block: a solid contact with the ball that struck it, a
// trigger contact with no ball. Stands on every collider part a block builds; armour parts take no
// damage from balls.
class BlockContactRelay : public Component {
 public:
  bool takeDamageFromBalls = true;
  bool takeDamageFromBombs = true;
  // Set while a block falls: contacts are ignored.
  bool ignoreCollisions = false;

 protected:
  void onCollisionEnter2D(const Collision2D& collision) override;
  void onTriggerEnter2D(Collider2D& other) override;

 private:
  BlockController* block() const;
};

}  // namespace carom
