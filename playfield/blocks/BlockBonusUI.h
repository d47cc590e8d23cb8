#pragma once

#include <string>

#include "engine/notifications/NotificationSubscription.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"

namespace carom {

// A bonus pop-up over the board: the amount text in lower case, tilted a little, swelling and
// fading over kDuration, then back to its queue (big or small). "LevelDidReset" finishes it at once.
class BlockBonusUI : public Component {
 public:
  static constexpr float kDuration = 0.9f;
  float randomZExtent = 15.0f;  // degrees either side
  bool isSmallBonusUI = false;

  // The title is not shown.
  void show(const std::string& title, const std::string& amountText);
  const std::string& shownText() const { return shown_; }

 protected:
  void awake() override;

 private:
  void finish();

  std::string shown_;
  AnimationHelper::Handle pop_;
  NotificationSubscription levelReset_;
};

}  // namespace carom
