#pragma once

#include "platform/core/Component.h"

namespace carom {

// The earn-coins offer on the level success screen: a rewarded video for the reward string of "earn
// coins with ad reward", revealed through the chest reveal. It shows only when the advert rules
// allow it and hides once the video has paid out.
class EarnCoinsAdOffer : public Component {
 public:
  static constexpr const char* kPlacement = "adPlacement_rewardedVideo_earnCoins_postLevel";
  static constexpr const char* kRewardKey = "earn coins with ad reward";

  // Shows the offer when allowed (true), else hides it.
  bool tryShowOffer();
  void earnButtonWasPressed();

 private:
  void videoPaidOut();
};

}  // namespace carom
