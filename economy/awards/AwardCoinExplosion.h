#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/awards/AwardCoin.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Transform;

// The coins an award panel bursts out and then flies to the coin display: a pool of
// `veryLargeCoinAmount` copies of the template coin, built once and reset before every use. How
// many show depends on the amount awarded. Main thread.
class AwardCoinExplosion : public Component {
 public:
  using Action = std::function<void()>;

  std::vector<Ref<AwardCoin>> coinPool;
  Ref<AwardCoin> coin;
  Ref<Transform> coinLerpEndPoint;
  int smallCoinAmount = 15;
  int mediumCoinAmount = 30;
  int largeCoinAmount = 60;
  int veryLargeCoinAmount = 100;
  std::string coinExplosionSoundKey;
  int coinsToDisplay = 0;

  // The coins shown for an awarded amount.
  int coinCountForAmount(int coinAmount) const;
  void prepareCoinExplosion(int coinAmount);
  void setCoinsToDisplay(int coinAmount) { coinsToDisplay = coinCountForAmount(coinAmount); }
  void setUpCoinExplosion();
  void explodeCoins();
  // Flies the shown coins still at rest; the first coin's flash runs `lerpCoinCount`, the last
  // coin's arrival runs `completion`.
  void lerpCoinsToDisplay(Action lerpCoinCount, Action completion);
  void reset();

 protected:
  void onDisable() override { reset(); }
};

}  // namespace carom
