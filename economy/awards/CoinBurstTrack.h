#pragma once

#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

class AwardCoin;

// Carries a coin along its burst over the driver's duration, slowing as it goes.
class CoinBurstTrack : public SimpleAnimation {
 public:
  Ref<AwardCoin> coin;

  void moveToTime(float time) override;
};

}  // namespace carom
