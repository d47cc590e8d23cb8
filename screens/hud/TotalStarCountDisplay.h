#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

// The player's total stars in the top bar, read at start and again every half second of game time
// while shown, so stars won in a level are counted when the bar comes back.
class TotalStarCountDisplay : public Component {
 public:
  static constexpr float kRefreshSeconds = 0.5f;

  Ref<Text> starCountText;

  void updateStarCount();

 protected:
  void start() override;
  void onEnable() override;

 private:
  Routine keepCounting();
};

}  // namespace carom
