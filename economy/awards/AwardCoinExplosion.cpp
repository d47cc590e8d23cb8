/*
 * Prepares, bursts and collects a pool of coins. prepareCoinExplosion picks how many to show and
 * fills the pool, explodeCoins spreads them in a circle, and lerpCoinsToDisplay sends them to the
 * end point. coinsToDisplay links the steps, so it must be set before the other two run.
 */
#include "economy/awards/AwardCoinExplosion.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "ui/audio/SoundController.h"

namespace carom {

// The upper bounds are exclusive. With the default sizes, 49 gives 15 coins, 50 gives 30, 300
// gives 60 and 500 gives 100.
int AwardCoinExplosion::coinCountForAmount(int coinAmount) const {
  if (coinAmount < 50) return smallCoinAmount;
  if (coinAmount < 300) return mediumCoinAmount;
  if (coinAmount < 500) return largeCoinAmount;
  return veryLargeCoinAmount;
}

void AwardCoinExplosion::prepareCoinExplosion(int coinAmount) {
  setCoinsToDisplay(coinAmount);
  setUpCoinExplosion();
  // Comes last so that newly made copies are hidden too.
  reset();
}

void AwardCoinExplosion::setUpCoinExplosion() {
  AwardCoin* original = coin.get();
  // A filled pool is kept, so repeated calls make no further copies.
  if (original == nullptr || !coinPool.empty()) return;
  const Transform* end = coinLerpEndPoint.get();
  for (int i = 0; i < veryLargeCoinAmount; ++i) {
    AwardCoin* copy = instantiate(*original, transform());
    if (copy == nullptr) break;
    if (end) copy->SetLerpMoveEndPoint(end->position());
    coinPool.emplace_back(copy);
  }
  original->gameObject()->setActive(false);
}

void AwardCoinExplosion::explodeCoins() {
  if (!coinExplosionSoundKey.empty()) SoundController::playSoundEvent(coinExplosionSoundKey);
  reset();
  const int shown = std::min<int>(coinsToDisplay, static_cast<int>(coinPool.size()));
  if (shown <= 0) return;
  // Spaces the coins evenly: 30 coins are 12 degrees apart. The check above rules out a division
  // by zero.
  const float step = 360.0f / static_cast<float>(coinsToDisplay);
  float angle = 0.0f;
  for (int i = 0; i < shown; ++i) {
    AwardCoin* piece = coinPool[i].get();
    if (piece == nullptr) continue;
    piece->gameObject()->setActive(true);
    piece->explodeMe(angle);
    angle += step;
  }
}

void AwardCoinExplosion::lerpCoinsToDisplay(Action lerpCoinCount, Action completion) {
  // The display may have moved since the pool was built.
  if (const Transform* end = coinLerpEndPoint.get()) {
    for (const Ref<AwardCoin>& piece : coinPool) {
      if (AwardCoin* c = piece.get()) c->SetLerpMoveEndPoint(end->position());
    }
  }
  const int shown = std::min<int>(coinsToDisplay, static_cast<int>(coinPool.size()));
  for (int i = 0; i < shown; ++i) {
    AwardCoin* piece = coinPool[i].get();
    // Coins already in flight are left alone, so a second call doesn't restart them.
    if (piece == nullptr || piece->IsAnimationPlaying()) continue;
    const bool last = i == coinsToDisplay - 1 && i != 0;
    // Even-numbered coins play the arrival sound, which halves the number of sounds. With 15
    // coins, index 0 carries lerpCoinCount and index 14 carries completion.
    piece->flashCoinsAnimation(i % 2 == 0, i == 0 ? lerpCoinCount : nullptr, last ? completion : nullptr);
    if (last) break;
  }
}

void AwardCoinExplosion::reset() {
  for (const Ref<AwardCoin>& piece : coinPool) {
    if (AwardCoin* c = piece.get()) c->reset();
  }
}

}  // namespace carom
