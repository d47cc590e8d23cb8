#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "levels/kinds/BlockTreasureType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class Rigidbody2D;

// A treasure falling out of a block or a boost: the falling kinds hold the end of the turn while
// they fall, the fall stands still while gameplay is paused, and the lower edge awards the treasure
// and shows its note when it lands. The object is destroyed once awarded.
class TreasureItem : public Component {
 public:
  BlockTreasureType treasureType = BlockTreasureType::none;

  virtual void awardTreasure();
  virtual void showNote();
  void pauseFall(bool paused);
  bool canRegisterForFalling() const;
  static bool isFallingKind(BlockTreasureType type);
  void registerFallingTreasure();

 protected:
  void start() override;
  void onDestroy() override;

 private:
  Rigidbody2D* rigidBody();
  void deregisterFallingTreasure();

  Vector2 currentVelocity;
  Ref<Rigidbody2D> myRigidBody;
  bool registered_ = false;
  bool awarded_ = false;
  NotificationSubscription gameplayPaused_;
};

}  // namespace carom
