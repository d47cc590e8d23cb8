#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"

namespace carom {

// A damage number popping off a hit block: it starts just above the block's own number, so both
// stay readable mid-volley, rises and fades over kDuration, then deactivates and goes back to the
// number layer's queue. "LevelDidReset" finishes it at once.
class BlockDamageUI : public Component {
 public:
  static constexpr float kDuration = 0.6f;
  static constexpr float kRise = 0.8f;
  // Clear of the block's own number, which sits at the block's centre.
  static constexpr float kLift = 0.9f;
  float randomXExtent = 0.5f;  // world units either side

  void show(int amount);
  int amount() const { return amount_; }

 protected:
  void awake() override;

 private:
  void finish();

  int amount_ = 0;
  AnimationHelper::Handle pop_;
  NotificationSubscription levelReset_;
};

}  // namespace carom
