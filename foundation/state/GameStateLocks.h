#pragma once

#include <cstdint>

namespace carom {

// One-time facts of the player's progress, each a bit of the flag word stored under "GSUNLK"; the
// value is the bit number. Set means unlocked; every flag starts locked. The numbers are stored,
// so they never change.
enum class GameStateLocks : std::int32_t {
  lifeRefillFirstTime = 0,
  lifeRefillFirstStarterPack = 1,
  interstitials = 2,
  fastForwardTutorial = 3,
  starCountv2 = 4,
  firstLevelTutorialComplete = 10,
  heartShopPromo = 16,
  freeGifts = 17,
  dailyChallenge = 19,
  dynamicDifficulty = 20,
  starChestTutorial = 21,
  firstIngredient = 22,
  firstPattern = 23,
  eventsModeUnlockSoon = 24,
  eventsModeNowActive = 25,
};

}  // namespace carom
