/*
 * Keeps the heart count and turns finished timer periods into hearts. bootstrap reads the
 * configuration and the stored state, hands the timers to the game clock and starts a routine that
 * looks at their completed cycles every quarter of a second. Spending and granting go through
 * static methods that look up the single instance, change the count, save it and then post the
 * update that heart bars listen for. bootstrap has to come first, because the regeneration timer
 * that saving depends on is created there.
 */
#include "economy/hearts/LifeController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "economy/analytics/EconomyAnalytics.h"
#include "economy/hearts/PermanentHearts.h"
#include "engine/buildflags/BuildTimeConfig.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/TimeController.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "platform/app/Application.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "services/analytics/AnalyticsReadings.h"

namespace carom {
namespace {

constexpr const char* kDurablesNotification = "DurableItemsDidUpdate";
constexpr const char* kNeverDieFlag = "-autotestNeverDie";
constexpr float kSecondsPerHour = 3600.0f;
constexpr float kApproximatelyZero = 1e-6f;

bool positiveAndFinite(float value) { return value > 0.0f && std::isfinite(value); }

// The test bot's switch lets anyone who controls the configuration play without hearts, so only the
// build's own flags and the local command line turn it on, never configuration text.
bool neverDieRequested() {
  // The run-time argument has to be the word "yes"; a value such as "1" does not turn the switch
  // on there.
  return BuildTimeConfig::build().argBoolForFlag(kNeverDieFlag, false) ||
         AsciiCase::equal(BuildTimeConfig::runTimeArgForFlag(kNeverDieFlag), "yes");
}

}  // namespace

LifeController::~LifeController() = default;

void LifeController::bootstrap() {
  if (hasBooted_) return;
  // The configuration comes first because the regeneration timer below is built with its period
  // and checkMaxLives adds to its starting count.
  readConfiguration();
  const LifeCountState state = LifeCountState::load();
  livesLeft_ = state.livesLeft;
  extraLife_ = state.extraLife;
  lifeRegenTimer_ = std::make_unique<KTimer>(lifeRegenerationTime_, state.regenerationElapsed);
  TimeController::startTimer(lifeRegenTimer_.get());
  if (state.infinite) {
    if (positiveAndFinite(state.infinite->durationSeconds)) {
      startInfiniteTimer(state.infinite->durationSeconds, state.infinite->elapsedSeconds);
    } else {
      // A stretch of no length never ends on the clock: it would be infinite hearts for good.
      KDebug::LogError(fmt::format("[LifeController] Dropped a stored infinite-hearts stretch of {} s",
                                   state.infinite->durationSeconds));
    }
  }
  startRoutine(heartTick());
  ApplicationPauseController::registerForPauses(this);
  checkMaxLives();
  durablesChanged_ = NotificationServer::instance().subscribe(
      gameObject(), kDurablesNotification, NotificationServer::SimpleAction([this] { checkMaxLives(); }));
  // The reading captures no pointer. It looks the instance up at each call and gives 0 when there
  // is none.
  AnalyticsReadings::shared().heartsLeft = [] {
    const LifeController* hearts = instance();
    return hearts ? hearts->livesLeft() : 0;
  };
  // Set last, so that tick and the heart bars ignore the controller until its timers, hearts and
  // maximum are all in place.
  hasBooted_ = true;
}

void LifeController::readConfiguration() {
  EnvironmentController& environment = EnvironmentController::instance();
  const int starting = environment.intForKey("starting life count", 0);
  if (starting < 0) {
    KDebug::LogError(fmt::format("[LifeController] \"starting life count\" {} is negative; using {}", starting,
                                 kDefaultStartingLives));
  }
  // Zero, which is also the value for a missing key, takes the default silently; a negative count
  // takes it too but is logged above.
  startingLifeCount_ = starting > 0 ? starting : kDefaultStartingLives;
  const float period = environment.floatForKey("life regeneration time", 0.0f);
  const bool usable = std::isfinite(period) && period >= kApproximatelyZero;
  // A period of about zero means "not set" and falls back without a log. A negative, infinite or
  // NaN period is logged; NaN gets here because every comparison with it is false, and the
  // negation turns that into true.
  if (!usable && !(std::abs(period) < kApproximatelyZero)) {
    // Such a period never completes, so no heart would ever come back.
    KDebug::LogError(fmt::format("[LifeController] \"life regeneration time\" {} is not a period; using {} s", period,
                                 kDefaultRegenerationSeconds));
  }
  lifeRegenerationTime_ = usable ? period : kDefaultRegenerationSeconds;
  neverDie_ = neverDieRequested();
}

void LifeController::onDestroy() { AnalyticsReadings::shared().heartsLeft = nullptr; }

Routine LifeController::heartTick() {
  while (true) {
    tick();
    co_await waitForSecondsRealtime(kTickSeconds);
  }
}

// Handles one case per pass. When a stretch ends, the hearts are filled and any finished
// regeneration periods wait for the next pass, where the cap absorbs them.
void LifeController::tick() {
  if (!hasBooted_) return;
  if (infiniteLifeTimer_ && infiniteLifeTimer_->timerDidCompleteCycles >= 1) {
    clearInfiniteLives();
    livesLeft_ = maxLives_;
  } else if (lifeRegenTimer_->timerDidCompleteCycles > 0) {
    // Periods that end while the hearts are full are dropped by the cap.
    livesLeft_ = std::min(livesLeft_ + lifeRegenTimer_->timerDidCompleteCycles, maxLives_);
    // Without this the same periods would be added again on the next pass.
    lifeRegenTimer_->clearCompletedCycles();
  } else {
    // Nothing finished, so the frequent passes neither save nor post.
    return;
  }
  saveState();
  postUpdate();
}

bool LifeController::hasLivesLeft() {
  const LifeController* hearts = instance();
  if (hearts == nullptr) return false;
  // neverDie_ only affects this answer. removeLife still spends hearts with it set, so the count
  // can reach 0 while levels stay playable.
  return hearts->neverDie_ || hearts->hasInfiniteLives() || hearts->extraLife_ > 0 || hearts->livesLeft_ > 0;
}

void LifeController::removeLife() {
  LifeController* hearts = instance();
  if (hearts == nullptr || hearts->hasInfiniteLives()) return;
  // loseLife also saves. The check for the last heart has to follow it, because it looks at what
  // remains: with one heart and the extra heart, the extra one goes and nothing is sent.
  hearts->loseLife();
  hearts->postUpdate();
  if (hearts->noHeartLeft()) hearts->sendOutOfHearts();
}

void LifeController::addLife() {
  LifeController* hearts = instance();
  if (hearts == nullptr) return;
  hearts->livesLeft_ = std::min(hearts->livesLeft_ + 1, hearts->maxLives_);
  // Saved at once: a heart given back must survive the process ending before the next save.
  hearts->saveState();
  hearts->postUpdate();
}

void LifeController::awardExtraLife() {
  LifeController* hearts = instance();
  if (hearts == nullptr) return;
  // Set rather than added, so a second award before the first is spent gives nothing more.
  hearts->extraLife_ = 1;
  hearts->saveState();
  hearts->postUpdate();
}

void LifeController::refillLives() {
  LifeController* hearts = instance();
  if (hearts == nullptr) return;
  hearts->livesLeft_ = hearts->maxLives_;
  hearts->saveState();
  hearts->postUpdate();
}

void LifeController::checkForOutOfHeartsFailure() {
  const LifeController* hearts = instance();
  if (hearts != nullptr && hearts->noHeartLeft()) hearts->sendOutOfHearts();
}

bool LifeController::isNextLifeAnAdLife() {
  const LifeController* hearts = instance();
  if (hearts == nullptr) return false;
  return EnvironmentController::instance().boolForKey("last life requires ad", false) && hearts->extraLife_ <= 0 &&
         hearts->livesLeft_ == 1;
}

bool LifeController::isInfiniteLivesReward(std::string_view rewardToken) {
  return AsciiCase::equal(rewardToken, "infinitelives");
}

std::string LifeController::getInfiniteLivesRewardCountString(float hourCount) { return fmt::format("{}H", hourCount); }

void LifeController::awardInfiniteLives(float hoursDuration) {
  if (!positiveAndFinite(hoursDuration)) {
    KDebug::LogError(fmt::format("[LifeController] awardInfiniteLives refused {} hours", hoursDuration));
    return;
  }
  // The new stretch is the award plus the rest of the old one: 2 hours with 600 s left gives 7200
  // + 600 = 7800 s. The rest must be read before clearInfiniteLives destroys the timer.
  float seconds = hoursDuration * kSecondsPerHour;
  if (infiniteLifeTimer_) {
    seconds += infiniteSecondsLeft();
    clearInfiniteLives();
  }
  startInfiniteTimer(seconds, 0.0f);
  saveState();
}

// The clock is given a raw pointer while this class owns the timer, so an earlier stretch has to
// be cleared before this is called. Replacing it directly would destroy a timer the clock was
// still given. A restored stretch passes its stored elapsed seconds, a new one passes 0.
void LifeController::startInfiniteTimer(float durationSeconds, float elapsedSeconds) {
  infiniteLifeTimer_ = std::make_unique<KTimer>(durationSeconds, elapsedSeconds);
  TimeController::startTimer(infiniteLifeTimer_.get());
}

float LifeController::infiniteSecondsLeft() const {
  // A stretch that has ended but not yet been ticked has nothing left, whatever its wrapped elapsed.
  if (!infiniteLifeTimer_ || infiniteLifeTimer_->timerDidCompleteCycles > 0) return 0.0f;
  return infiniteLifeTimer_->secondsRemaining();
}

bool LifeController::hasInfiniteLives() const { return infiniteLifeTimer_ && infiniteLifeTimer_->timerIsActive; }

void LifeController::clearInfiniteLives() {
  if (!infiniteLifeTimer_) return;
  infiniteLifeTimer_->clearCompletedCycles();
  // The timer is taken off the clock before it is destroyed, as the clock was given only a raw
  // pointer.
  TimeController::endTimer(infiniteLifeTimer_.get());
  infiniteLifeTimer_.reset();
}

std::string LifeController::nextLifeInMinutesAndSeconds() const {
  if (!lifeRegenTimer_) return "...";
  // The cast drops the fraction, so 59.9 s left reads as 59 seconds.
  return KTimer::secondsToMinutesAndSecondsString(static_cast<int>(lifeRegenTimer_->secondsRemaining()));
}

std::string LifeController::infiniteTimerInMinutesAndSeconds() const {
  if (!infiniteLifeTimer_) return "...";
  const float left = infiniteSecondsLeft();
  if (left < kSecondsPerHour) return KTimer::secondsToMinutesAndSecondsString(static_cast<int>(left));
  return TimeController::getTimeUntilTimespanEndsString(secondsSpan(left));
}

void LifeController::loseLife() {
  // The extra heart goes first and leaves both the normal count and the regeneration period
  // untouched.
  if (extraLife_ > 0) {
    extraLife_ = 0;
  } else {
    // From full hearts the next one comes a whole period after this loss; otherwise the period runs on.
    if (livesLeft_ == maxLives_ && lifeRegenTimer_) lifeRegenTimer_->reset();
    livesLeft_ = std::max(0, livesLeft_ - 1);
  }
  saveState();
}

void LifeController::checkMaxLives() {
  const int oldMaximum = maxLives_;
  // Only the maximum moves: a starting count of 5 and one permanent heart give 6, while livesLeft_
  // stays as it was. Runs at boot and again on each durables notification.
  maxLives_ = startingLifeCount_ + PermanentHearts::extraHearts();
  if (maxLives_ != oldMaximum) postUpdate();
}

void LifeController::saveState() {
  // No regeneration timer means bootstrap has not loaded the stored hearts yet, and saving now
  // would overwrite them with the defaults.
  if (!lifeRegenTimer_) return;
  LifeCountState state;
  state.regenerationElapsed = lifeRegenTimer_->cumulativeElapsed();
  state.livesLeft = livesLeft_;
  state.extraLife = extraLife_;
  // The stretch is stored only while its timer exists, so the first save after clearInfiniteLives
  // drops it from the list.
  if (infiniteLifeTimer_) {
    state.infinite =
        LifeCountState::InfiniteStretch{infiniteLifeTimer_->duration, infiniteLifeTimer_->cumulativeElapsed()};
  }
  state.save();
}

bool LifeController::noHeartLeft() const { return livesLeft_ <= 0 && extraLife_ <= 0 && !hasInfiniteLives(); }

void LifeController::sendOutOfHearts() const {
  EconomyAnalytics* analytics = EconomyAnalytics::ifInstalled();
  if (analytics == nullptr) return;
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // Hearts can also run out with no level loaded; the event is then sent with level number 0.
  if (director == nullptr || director->currentLevel() == nullptr) {
    analytics->logEventOutOfHearts(0, "", "");
    return;
  }
  analytics->logEventOutOfHearts(director->levelNumber(), director->levelRevision(), director->levelMap());
}

void LifeController::postUpdate() const {
  if (Application::isPlaying()) NotificationServer::instance().postNotification(kUpdateNotification);
}

}  // namespace carom
