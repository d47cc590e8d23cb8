#pragma once

#include <cstdint>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "engine/notifications/NotificationSubscription.h"
#include "foundation/pause/IPauseable.h"
#include "foundation/state/GameStateFlags.h"
#include "foundation/state/GameStateList.h"
#include "services/segments/PlayerSegment.h"

namespace carom {

// Facts other features tailor offers and adverts by: the player segments and the play counters
// (boots, level starts and ends, free gifts, attempts per main-map level). Kept under "segc" as the
// flag word, the boot, start, end and gift counts, then the attempts as a count and its entries;
// every counted event saves at once. The levels ended since the last advert and the session counts
// are not saved. Booted by SegmentControllerBooter. Main thread only.
class SegmentController : public SingletonComponent<SegmentController>, public IPauseable {
 public:
  static constexpr const char* kStateKey = "segc";
  static constexpr const char* kBootCountOnDeviceKey = "bootCountOnDevice";
  static constexpr const char* kGamesIntervalKey = "interstitial games interval";
  static constexpr const char* kResetSessionStatsNotification = "ResetSessionStats";
  static constexpr int kInitialAttemptsCapacity = 100;

  SegmentController();

  // --- The shared instance's state; without one, false or nothing.
  static bool isPlayerInSegment(PlayerSegment segment);
  static void setPlayerInSegment(PlayerSegment segment);
  static void appDidBoot();
  static void gameDidStart(int levelNumber, bool isMainMap);
  // A level won, or lost without continuing.
  static void gameDidEnd();
  static void adDidComplete();
  // Enough levels ended since the last advert for the next interstitial.
  static bool gamedEndedSinceLastAdHasElapsed();
  static void freeGiftDidAward();

  // Loads the state, registers for pauses and resets the session counts on "ResetSessionStats".
  void bootstrap();
  void attemptLevel(int levelNumber);
  int numberOfAttempts(int levelNumber) const;
  void resetSessionStats();
  // Forgets the saved state: flags, counters and attempts read 0.
  void clearState();
  void loadState();
  void saveState();
  void prepareForPause() override { saveState(); }
  void appDidReturnFromPause() override {}

  std::int32_t stateFlagWord() const { return stateFlags.intValue(); }
  std::int32_t bootCount = 0;
  std::int32_t gamesStarted = 0;
  std::int32_t gamesEnded = 0;
  std::int32_t gamesEndedSinceLastAd = 0;
  std::int32_t gamesStartedThisSession = 0;
  std::int32_t gamesEndedThisSession = 0;
  std::int32_t freeGiftsAwarded = 0;
  std::vector<std::int32_t> levelAttempts;

 protected:
  void onDestroy() override;

 private:
  GameStateFlags stateFlags{0};
  GameStateList stateList{kStateKey, ""};
  NotificationSubscription resetObserved_;
};

}  // namespace carom
