#pragma once

#include <string>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"

namespace carom {

class WorldMeta;

// The replay mode for players who have completed every released level of the main map: its
// opening rules, the one-time prize of each world won with every star, and whether the level
// being played was started from its screen. The hero-star variant is switched off: its queries
// answer false or 0 and its updates do nothing. Main thread only.
class HeroesJourneyController : public SingletonComponent<HeroesJourneyController> {
 public:
  static constexpr const char* kStateKey = "hj_przclm";
  static constexpr const char* kCalloutFlagKey = "hj_calloutflag";
  static constexpr const char* kPrizeSource = "heroes_journey";
  // The build kind picks the release or the development switch; tests set it.
  static inline bool developmentBuild = false;

  bool isPlayingFromHeroesJourney = false;
  std::vector<std::string> worldPrizesClaimed;

  // The catalogue's boot step: not playing from the journey, and the claimed prizes read back.
  void boostrap();
  void loadState();
  void saveState();

  // Past "show heroes journey button after level" on the map shown, with the build kind's switch on.
  static bool isFeatureEnabled();
  // Every released level of the main map completed; when not, the introduction is due again.
  static bool isHeroesJourneyOpen();
  static bool hasCalledOutHeroesJourney();
  static void modeCalloutHasBeenViewed();

  bool hasClaimedPrize(const WorldMeta& theWorld) const;
  void claimWorldCompletePrize(const WorldMeta& theWorld);
  void startPlayingLevelFromHeroesJourney(int levelToPlay);
  void stopPlayingFromHeroesJourney();
  void clearState();

  bool isHeroStarModeUnlocked(int) const { return false; }
  bool isHeroStarModeUnlocked(const WorldMeta&) const { return false; }
  bool hasHeroStarForLevel(int) const { return false; }
  bool isPlayingForAHeroStar(int) const { return false; }
  int heroStarsEarnedInWorld(const WorldMeta&) const { return 0; }
  int totalHeroStarCount() const { return 0; }
  void tryAwardHeroStar(int) {}
  void setHeroStarStateForLevel(int, bool) {}

 protected:
  // Puts the journey's tab on the map's coming-soon section as it spawns.
  void awake() override;

 private:
  NotificationSubscription comingSoonObserver_;
};

}  // namespace carom
