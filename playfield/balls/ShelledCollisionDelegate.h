#pragma once

#include <functional>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "playfield/balls/CollisionDelegate.h"

namespace carom {

class GameObject;

// A shell that opens and closes as the rows move: covered on even playfield rows, where balls do
// no damage and bombs still do. The animal's limbs show while it hides or comes out.
class ShelledCollisionDelegate : public CollisionDelegate {
 public:
  static constexpr float kCoveredSheen = 0.25f;
  static constexpr float kSheenSpeed = 90.0f;

  // The block's playfield row; the block layout supplies it.
  std::function<int()> rowInPlayfield;
  // The open shell's art and the animal's limbs.
  Sprite uncoveredSVG;
  Ref<GameObject> bodyParts;

  bool handleCollision(const Collision2D* contact) override;
  bool isCovered() const;
  void updateCoveredState();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void applyCoveredState();
  void animate(bool covered);
  void updateSVG();
  void showBodyParts(bool shown);

  bool previousIsCovered_ = true;
  Sprite tilesetForBlock_;
  // While enabled.
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
