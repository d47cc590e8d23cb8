#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "economy/hearts/LifeCountState.h"
#include "engine/boot/SingletonComponent.h"
#include "engine/notifications/NotificationSubscription.h"
#include "foundation/clock/KTimer.h"
#include "foundation/pause/IPauseable.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

namespace carom {

// The player's hearts: a level start costs one and a won level gives it back. One heart regenerates
// per period on the game clock, also while the app is away; a single extra heart is spent before the
// others; a stretch of infinite hearts makes hearts neither spent nor needed and refills them when it
// ends. The maximum is "starting life count" plus the permanent hearts the player owns. Kept under
// "lfct" (LifeCountState); every change saves without forcing a disk write. Posts
// "LifeBarNeedsUpdate" (no payload) while the game runs whenever the shown hearts change. Booted by
// LifeControllerBooter in the first pass of the boot chain. Main thread only.
class LifeController : public SingletonComponent<LifeController>, public IPauseable {
 public:
  static constexpr const char* kUpdateNotification = "LifeBarNeedsUpdate";
  static constexpr int kDefaultStartingLives = 5;
  static constexpr float kDefaultRegenerationSeconds = 900.0f;
  static constexpr float kTickSeconds = 0.25f;

  // The heart pictures the heart bars and the chest reveal show; scene data.
  Sprite regularLivesIcon;
  Sprite infiniteLivesIcon;

  ~LifeController() override;

  // Reads the configuration and "lfct", starts the timers on the game clock and the heart tick,
  // registers for pauses and computes the maximum. Once only.
  void bootstrap();

  // --- The single instance's hearts; with no instance, false and nothing happens.
  // True while infinite hearts run, with the extra heart or with a heart left; always true when the
  // build's own flags set "autotestNeverDie".
  static bool hasLivesLeft();
  // The heart of a level start: nothing while infinite hearts run. Sends out-of-hearts when it was
  // the last.
  static void removeLife();
  // One heart back, capped at the maximum, and saved.
  static void addLife();
  static void awardExtraLife();
  static void refillLives();
  // Sends out-of-hearts when no heart is left (a level ended in failure).
  static void checkForOutOfHeartsFailure();
  // "last life requires ad" is on, no extra heart and exactly one heart left.
  static bool isNextLifeAnAdLife();
  static bool isInfiniteLivesReward(std::string_view rewardToken);
  // "{0}H" with the hours.
  static std::string getInfiniteLivesRewardCountString(float hourCount);

  // Adds the hours to whatever infinite stretch is left. Hours that are not positive grant nothing.
  void awardInfiniteLives(float hoursDuration);
  bool hasInfiniteLives() const;
  void clearInfiniteLives();
  // "..." without a period; else the seconds left in it as "mm:ss".
  std::string nextLifeInMinutesAndSeconds() const;
  // "..." without a stretch; "mm:ss" below one hour left, else the clock's worded countdown.
  std::string infiniteTimerInMinutesAndSeconds() const;
  void loseLife();
  void checkMaxLives();
  void saveState();
  void prepareForPause() override { saveState(); }
  void appDidReturnFromPause() override {}

  bool hasBooted() const { return hasBooted_; }
  int startingLifeCount() const { return startingLifeCount_; }
  float lifeRegenerationTime() const { return lifeRegenerationTime_; }
  int maxLives() const { return maxLives_; }
  int livesLeft() const { return livesLeft_; }
  int extraLife() const { return extraLife_; }
  // The running timers, or null; read by the heart displays.
  const KTimer* lifeRegenTimer() const { return lifeRegenTimer_.get(); }
  const KTimer* infiniteLifeTimer() const { return infiniteLifeTimer_.get(); }

 protected:
  void onDestroy() override;

 private:
  // One pass of the heart tick: an ended stretch refills, completed periods add hearts.
  void tick();
  Routine heartTick();
  void startInfiniteTimer(float durationSeconds, float elapsedSeconds);
  float infiniteSecondsLeft() const;
  bool noHeartLeft() const;
  void sendOutOfHearts() const;
  void postUpdate() const;
  void readConfiguration();

  bool hasBooted_ = false;
  bool neverDie_ = false;
  int startingLifeCount_ = kDefaultStartingLives;
  float lifeRegenerationTime_ = kDefaultRegenerationSeconds;
  int maxLives_ = kDefaultStartingLives;
  int livesLeft_ = LifeCountState::kMissingLivesLeft;
  int extraLife_ = 0;
  std::unique_ptr<KTimer> lifeRegenTimer_;
  std::unique_ptr<KTimer> infiniteLifeTimer_;
  NotificationSubscription durablesChanged_;
};

}  // namespace carom
