#pragma once

#include <string>
#include <string_view>

#include "engine/collections/ShuffleBag.h"

namespace carom {

// The level screen's boosts a screen-reading test takes into its next level: a bag of their keys
// and how many are still to be picked.
class BoostChoice {
 public:
  // Empties the bag, puts in the keys of the unlocked boosts (bounce vision, can of wumbles, super
  // wumble) and draws how many to pick, from none to one fewer than the bag holds.
  void fillWithUnlockedBoosts();
  // Every boost's key, whether unlocked or not; the count to pick stays as it was.
  void fillWithEveryBoost();
  void empty();
  bool wantsMore() const { return boostsToPick > 0; }
  // Counts one pick down and tries the bag's next key on the panel.
  void chooseBoost(std::string_view panel);

  int boostsToPick = 0;
  ShuffleBag<std::string> boostBag;
};

// The steps that several screen-reading tests take the same way.
namespace ScreenTestSteps {

inline constexpr float kStepSeconds = 1.5f;
inline constexpr int kMapTries = 5;
inline constexpr int kScreenWaits = 2;
inline constexpr int kTopUpCoins = 125;
// Game seconds a test may take per level it has to win, lost tries included.
inline constexpr double kSecondsPerLevel = 600.0;

// A chance of one half from the platform's random source.
bool coinFlip();
// A whole number from `low` to `high`, both included, from the platform's random source.
int wholeNumberFrom(int low, int high);
// The action on the panel within the usual step time; true when the step acted.
bool tryOn(std::string_view panel, std::string_view action);
// Records the soft failure and says so in the log.
void gotLost(const std::string& failure);

// The advert is closed at the third step that finds it; true when the step acted on it.
bool handleInterstitial(int& adWait);

enum class ChestTouch { none, opened, claimed };
// The chest is touched at every third step that finds it: opened while it offers that, else claimed.
ChestTouch handleChest(int& chestWait);

// The refill screen, with coins enough to pay for it.
bool payForRefill();
// The powerup shop, with coins enough to buy; true when it bought.
bool buyPowerup();

// The screens between the map and a level's end that every level test passes alike (the level
// screen's play, refills, lessons, notices, continues, chests, powerups); the level screen's boosts
// and the success screen stay with each test. True when the step acted.
bool passLevelScreens(int& chestWait);

}  // namespace ScreenTestSteps

}  // namespace carom
