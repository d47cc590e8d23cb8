#pragma once

#include <functional>

#include "playfield/balls/CollisionDelegate.h"

namespace carom {

// A shell that opens and closes as the rows move: covered on even playfield rows, where balls do
// no damage and bombs still do.
class ShelledCollisionDelegate : public CollisionDelegate {
 public:
  // The block's playfield row; the block layout supplies it.
  std::function<int()> rowInPlayfield;

  bool handleCollision(const Collision2D* contact) override;
  bool isCovered() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void updateCoveredState();
  bool previousIsCovered_ = true;
};

}  // namespace carom
