/*
 * Turns the driver's time into burst progress from 0 to 1; a duration of zero counts as finished.
 */
#include "economy/awards/CoinBurstTrack.h"

#include <algorithm>

#include "economy/awards/AwardCoin.h"

namespace carom {

void CoinBurstTrack::moveToTime(float time) {
  if (AwardCoin* burst = coin.get()) burst->moveAlongBurst(duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f);
}

}  // namespace carom
