/*
 * Keeps the running time totals and the list of started timers, and carries them through frames,
 * saves and absences. Boot loads the saved game and real totals and lets lateUpdate start
 * counting; from then on each frame passes its delta to the timers and the totals, and
 * saveTimeStamps runs at intervals. On return from a pause, appDidReturnFromPause compares the
 * saved stamps with trusted time and either raises the flag under TimeShenanigansKey or replays
 * the absence through startAwaySimulation and incrementAwayTime. Frames and absences meet in
 * incrementAllTimers, the one place that adds to the game total.
 */
#include "foundation/clock/TimeController.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/buildflags/DebugButtons.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "foundation/clock/CalendarDates.h"
#include "foundation/clock/KTimer.h"
#include "foundation/clock/PlayerStateStore.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr float kStampInterval = 15.0f;
// Steps longer than this count as a new play session.
constexpr float kSessionBreakSeconds = 120.0f;

// The whole text must be a number that fits: "125" gives 125, while "12.5", an empty text or an
// overflowing one gives 0.
long long storedWholeSeconds(std::string_view key) {
  const std::string text = PlayerStateStore::current().playerStringForKey(key, "0");
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Drops the fraction, so 59.9 becomes 59. Saved totals go through here because storedWholeSeconds
// rejects text with a decimal point.
long long wholeSeconds(double seconds) { return static_cast<long long>(std::trunc(seconds)); }

}  // namespace

TimeController* TimeController::instance() {
  if (TimeController* held = sharedInstance.get()) return held;
  if (TimeController* found = findObjectOfType<TimeController>()) {
    sharedInstance = Ref<TimeController>(found);
    return found;
  }
  KDebug::LogError(
      "[TimeController] Could not locate a TimeController object. You have to have exactly one TimeController in the "
      "scene.");
  return nullptr;
}

void TimeController::awake() {
  // The first clock to arrive keeps the slot; a later one does not replace it.
  if (!sharedInstance) sharedInstance = Ref<TimeController>(this);
  allTimers.reserve(8);
}

void TimeController::bootstrap(BootCompletion complete) {
  // There is nothing to wait for at this stage, so completion is called at once; the totals are
  // loaded in bootstrapDidComplete.
  needsCompletion = true;
  complete();
}

void TimeController::bootstrapDidComplete(BootCompletion completion) {
  doIncrement = true;
  totalElapsedGameTime = static_cast<double>(storedWholeSeconds("tce"));
  totalElapsedRealTime = static_cast<double>(storedWholeSeconds("tcre"));
  isTimingLevel = false;
  totalElapsedSessionTime = 0.0;
  totalElapsedLevelTime = 0.0;
  NotificationServer& bus = NotificationServer::instance();
  observers_.push_back(bus.subscribe(gameObject(), "LevelDidReset", Notification::SimpleAction([this] {
                                       isTimingLevel = true;
                                       totalElapsedLevelTime = 0.0;
                                     })));
  // Only the counting stops here. The level total is kept until the next "LevelDidReset", so it
  // can still be read after the level.
  observers_.push_back(
      bus.subscribe(gameObject(), "LevelDidEnd", Notification::SimpleAction([this] { isTimingLevel = false; })));
  if (DebugButtons::areOn()) {
    // Captures a Ref and checks it on each call, because the time source can outlive this clock.
    // The returned id is kept for onDestroy.
    manipulatedHandler = TrustedTimeSource::current().addManipulatedHandler([clock = Ref<TimeController>(this)] {
      if (TimeController* live = clock.get()) live->cloudTimeHasBeenMessedWith();
    });
  }
  if (!AnimationHelper::playOnNextFrame(this, std::move(completion).share())) {
    KDebug::LogError("[TimeController] could not defer the boot completion; the clock must be active to boot.");
  }
}

void TimeController::onDestroy() {
  if (manipulatedHandler) TrustedTimeSource::current().removeManipulatedHandler(*manipulatedHandler);
}

void TimeController::lateUpdate() {
  if (!doIncrement) return;
  const float dt = Time::deltaTime();
  // This call also adds dt to the game total, so adding it again below would count each frame
  // twice.
  incrementAllTimers(dt);
  totalElapsedRealTime += dt;
  totalElapsedSessionTime += dt;
  if (isTimingLevel) totalElapsedLevelTime += dt;
  timestampCountdown -= dt;
  if (timestampCountdown < 0.0f) {
    // Restarts from the full interval without carrying the overshoot: a countdown of 0.01 after a
    // frame of 0.02 goes to 15, not 14.99.
    timestampCountdown = kStampInterval;
    saveTimeStamps();
  }
}

void TimeController::startTimer(KTimer* theTimer) {
  if (!theTimer) return;
  if (TimeController* clock = instance()) {
    // A timer listed twice would advance twice per frame, so starting a listed timer again leaves
    // the list alone.
    if (std::find(clock->allTimers.begin(), clock->allTimers.end(), theTimer) == clock->allTimers.end()) {
      clock->allTimers.push_back(theTimer);
    }
  }
  theTimer->timerIsActive = true;
}

void TimeController::endTimer(KTimer* theTimer) {
  if (!theTimer) return;
  theTimer->timerIsActive = false;
  if (TimeController* clock = instance()) std::erase(clock->allTimers, theTimer);
}

// The pointer is only compared, never read through, so this can be called while the timer is being
// destroyed.
void TimeController::forgetTimer(const KTimer* theTimer) {
  if (TimeController* clock = sharedInstance.get()) std::erase(clock->allTimers, theTimer);
}

void TimeController::incrementAllTimers(float seconds) {
  for (KTimer* timer : allTimers) timer->incrementTimer(seconds);
  totalElapsedGameTime += seconds;
}

// Moves the timers and the game total only; the real, session and level totals stay put. For
// example, 1, 30, 0 advances them by 5400 seconds. The double factors keep large hour counts from
// overflowing int.
void TimeController::incrementAllTimers(int hours, int minutes, int seconds) {
  incrementAllTimers(static_cast<float>(hours * 3600.0 + minutes * 60.0 + seconds));
}

void TimeController::saveTimeStamps() {
  TrustedTimeSource& trusted = TrustedTimeSource::current();
  now = trusted.UtcTime();
  PlayerStateStore& store = PlayerStateStore::current();
  // "tclkg" moves only while trusted time is ready, but "ts1" moves on every save.
  // appDidReturnFromPause relies on that difference to notice a clock that was set back while
  // offline.
  if (trusted.IsReady()) {
    store.setPlayerDateTimeForKey("tclkg", now);
  } else {
    KDebug::LogGreen("[TimeController] We are offline, relying on system time and not setting a new last known good");
  }
  store.setPlayerDateTimeForKey("ts1", now);
  store.setPlayerStringForKey("tce", std::to_string(wholeSeconds(totalElapsedGameTime)));
  store.setPlayerStringForKey("tcre", std::to_string(wholeSeconds(totalElapsedRealTime)));
}

void TimeController::appDidReturnFromPause() {
  TrustedTimeSource& trusted = TrustedTimeSource::current();
  PlayerStateStore& store = PlayerStateStore::current();
  const DateTime trustedNow = trusted.UtcTime();
  // With no stamp saved yet the default is the present, so the absence is zero and nothing is
  // simulated.
  const DateTime lastStamp = store.playerDateTimeForKey("ts1", trustedNow);
  // A player who has never had trusted time has no last known good time. It must not stand in as
  // "now", which is later than every stamp and would flag every absence as a rewound clock.
  const DateTime lastGood = store.playerDateTimeForKey("tclkg", lastStamp);
  now = trustedNow;
  timeAway = now - lastStamp;
  // A negative absence counts as a rewind only when trusted time is ready. Otherwise it reaches
  // the simulation, whose loop does not run for negative seconds.
  const bool rewound = timeAway < TimeSpan::zero() && trusted.IsReady();
  if (rewound) KDebug::LogOrange("[TimeController] SHENANIGANS! Time was rewound and therefore shenanigans.");
  // The last save carries an earlier time than one already confirmed. With "tclkg" at 12:00 and an
  // offline save at 10:00, returning at 13:00 would credit three hours, so the absence is not
  // simulated.
  if (lastGood > lastStamp) {
    KDebug::LogOrange(
        "[TimeController] SHENANIGANS! We are setting our clock back in preparation of a forward wind and therefore "
        "shenanigans.");
    storeShenanigans(true);
  } else if (rewound) {
    storeShenanigans(true);
  } else {
    whileYouWereAway(timeAway);
    storeShenanigans(false);
  }
}

// Written on every return, so an ordinary return clears a flag left by an earlier one.
void TimeController::storeShenanigans(bool detected) {
  PlayerStateStore::current().setPlayerBoolForKey(TimeShenanigansKey, detected);
}

void TimeController::whileYouWereAway(TimeSpan away) {
  KDebug::LogBlue("[TimeController] whileYouWereAway: " + CalendarDates::spanText(away));
  startAwaySimulation(static_cast<float>(totalSeconds(away)));
}

void TimeController::startAwaySimulation(float totalSeconds) {
  // Judged on the whole absence: the growing steps pass the offer's duration only after hours more.
  const int offerDuration = EnvironmentController::instance().intForKey("special offer duration seconds", 14400);
  // Emitted before any timer moves, so listeners see the timers as they were before the absence.
  // An absence of exactly the offer's duration does not emit.
  if (totalSeconds > static_cast<float>(offerDuration)) awayLongerThanSpecialOffer().emit();
  float a = 0.0f;
  float b = 10.0f;
  // Each step is the sum of the two before it: 10, 20, 30, 50, 80, 130 and so on, which keeps the
  // number of steps small for long absences. The last step is cut to what remains: 100 seconds run
  // as 10, 20, 30 and 40, then subtracting the full 50 ends the loop.
  while (totalSeconds > 0.0f) {
    const float c = a + b;
    incrementAwayTime(std::min(totalSeconds, c));
    totalSeconds -= c;
    a = b;
    b = c;
  }
}

void TimeController::incrementAwayTime(float secondsAway) {
  totalElapsedRealTime += secondsAway;
  // Judged per step, not on the whole absence. The steps up to 80 add up to 190, so the first step
  // over 120 needs more than 310 seconds away. After 330 seconds the 130 step resets the session,
  // and the final 10 count towards the new one.
  if (secondsAway > kSessionBreakSeconds) {
    resetSessionStats();
  } else {
    totalElapsedSessionTime += secondsAway;
  }
  incrementAllTimers(secondsAway);
}

void TimeController::resetSessionStats() {
  totalElapsedSessionTime = 0.0;
  NotificationServer::instance().postNotification("ResetSessionStats");
}

long long TimeController::elapsedRealSeconds() const { return wholeSeconds(totalElapsedRealTime); }
long long TimeController::elapsedGameSeconds() const { return wholeSeconds(totalElapsedGameTime); }
long long TimeController::elapsedLevelSeconds() const { return wholeSeconds(totalElapsedLevelTime); }

void TimeController::setTimeToNormal() {
  Time::setTimeScale(EnvironmentController::instance().floatForKey("normal time scale", 1.0f));
}

void TimeController::fastForwardTime() {
  Time::setTimeScale(EnvironmentController::instance().floatForKey("impatient button time scale", 4.0f));
}

bool TimeController::isFastForwardActive() {
  const float fast = EnvironmentController::instance().floatForKey("impatient button time scale", 4.0f);
  const float current = Time::timeScale();
  // The tolerance grows with the scale and never falls below 1e-6; at a scale of 4 it is 4e-6. The
  // answer comes from the running scale, not from a stored flag, so any code that sets the same
  // scale makes this true.
  return std::fabs(current - fast) < std::max(1e-6f * std::max(std::fabs(current), std::fabs(fast)), 1e-6f);
}

// Changes only the stored setting; the running scale follows at the next setTimeToNormal.
void TimeController::setNormalTimeScale(float scale) {
  EnvironmentController::instance().addEnvironmentValueForKey(fmt::format("{}", scale), "normal time scale");
}

void TimeController::cloudTimeHasBeenMessedWith() {
  // Checked again here because this method is public and can be called without the handler that
  // boot registers.
  if (!DebugButtons::areOn()) return;
  KDebug::LogError(
      "[TimeController] cloudTimeHasBeenMessedWith fired off. Something has happened to make the code think that the "
      "clock was mainpulated!");
  if (MenuController* menu = MenuController::instance()) menu->showPanel("CloudTimeManipulationPanel");
}

Signal<>& TimeController::awayLongerThanSpecialOffer() {
  // Created on first use, so listeners can connect before any clock exists.
  static Signal<> signal;
  return signal;
}

}  // namespace carom
