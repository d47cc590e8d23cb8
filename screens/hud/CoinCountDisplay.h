#pragma once

#include <any>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Text;

// The wallet's coins with digit grouping. Observes "CoinCountDidChange" while enabled; on enable it
// shows the director's coins unless it waits to count them up.
class CoinCountDisplay : public Component {
 public:
  Ref<Text> label;
  bool waitToIncrement = false;

  void updateCount(const std::any& payload);
  // Counts the label up from the wallet's coins to the wallet's coins plus `count` over `time`
  // seconds, swelling meanwhile, then settles back to its size.
  void lerpCount(int count, float time);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void show(int coins);

  AnimationHelper::Handle count_;
  // While enabled.
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
