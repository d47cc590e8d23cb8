#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class SimpleAnimator;
class Text;

// The turn's damage multiplier from 2 up ("bonus_damage_amount" with "<1>" the multiplier), popped
// in when it changes and faded out when the turn completes. Observes "DamageBonusDidChange",
// "turnDidComplete" and "LevelDidEnd".
class DamageBonusDisplay : public Component {
 public:
  Ref<Text> damageBonus;
  Ref<SimpleAnimator> damageBonusPopper;
  Ref<SimpleAnimator> damageBonusFader;

  void updateDamageBonus();
  void fadeBonus();
  void killIt();

 protected:
  void start() override;

 private:
  std::optional<std::string> damageTemplate_;
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
