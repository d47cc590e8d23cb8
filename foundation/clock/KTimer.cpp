/*
 * Counts elapsed seconds against a period scaled by speed, banks finished periods as cycles, and
 * turns second counts into clock text. incrementTimer does the folding, for the constructor as
 * well; effectiveDuration has to be rebuilt through updateEffectiveDuration whenever the duration
 * or speed changes. The clock formatters copy two-digit pairs from a table filled on first use
 * into fixed-length static buffers, and return copies. Values too wide for those buffers go
 * through fmt instead.
 */
#include "foundation/clock/KTimer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "foundation/clock/TimeController.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

std::vector<std::string>& timePairs() {
  static std::vector<std::string> pairs;
  return pairs;
}
std::string& timeString() {
  static std::string buffer = "00:00:00";
  return buffer;
}
std::string& timeMinutesString() {
  static std::string buffer = "00:00";
  return buffer;
}
std::string& timeMinutesShort() {
  static std::string buffer = "0:00";
  return buffer;
}

struct SplitTime {
  int hours;
  int minutes;
  int seconds;
};

// The hours are not wrapped, so callers check for 100 or more before using the pair table: 3725
// splits into 1, 2 and 5.
SplitTime split(int seconds) { return {seconds / 3600, seconds / 60 % 60, seconds % 60}; }

// The value must be 0 to 99, as it indexes the table unchecked. Only two characters change, so the
// colons in the buffer stay.
void writePair(std::string& buffer, std::size_t at, int value) {
  const std::string& pair = timePairs()[static_cast<std::size_t>(value)];
  buffer[at] = pair[0];
  buffer[at + 1] = pair[1];
}

void fillIfEmpty() {
  if (timePairs().empty()) KTimer::fillTimePairs();
}

// Whole seconds of a float count: toward zero, or to the nearest (a half to the even neighbour),
// held inside the integer range so that huge or broken counts cannot overflow.
int clampedSeconds(double value) {
  // Clamping would let a NaN through, and converting one to int is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
int towardZero(float value) { return clampedSeconds(std::trunc(static_cast<double>(value))); }
int nearestEven(float value) { return clampedSeconds(std::nearbyint(static_cast<double>(value))); }

}  // namespace

KTimer::KTimer(float seconds, float elapsedSeconds)
    : duration(seconds), elapsed(elapsedSeconds), effectiveDuration(seconds) {
  // A zero step folds the saved time: 150 seconds on a 60-second period becomes 2 cycles and 30
  // elapsed.
  incrementTimer(0.0f);
}

KTimer::~KTimer() {
  // A started timer has to leave the game clock before its memory goes, or the clock would advance
  // a destroyed object.
  if (timerIsActive) TimeController::forgetTimer(this);
}

void KTimer::incrementTimer(float deltaTime) {
  // A period of zero or less, or one that is not a number, has no cycles to count.
  if (!(effectiveDuration > 0.0f) || !std::isfinite(effectiveDuration)) return;
  elapsed += deltaTime;
  if (elapsed < effectiveDuration) return;
  // One long step can finish several periods: 220 elapsed on a period of 100 adds 2 cycles and
  // keeps 20.
  const float cycles = elapsed / effectiveDuration;
  const float whole = std::floor(cycles);
  timerDidCompleteCycles += clampedSeconds(whole);
  elapsed = (cycles - whole) * effectiveDuration;
}

void KTimer::reset() {
  elapsed = 0.0f;
  timerDidCompleteCycles = 0;
  updateEffectiveDuration();
}

void KTimer::reset(float newDuration) {
  // Must be set before reset, which derives the effective period from it. The speed multiplier
  // survives a reset.
  duration = newDuration;
  reset();
}

// Raising the speed can put elapsed past the new period; the next incrementTimer then counts it.
// 60 seconds at speed 2 lasts 30, so 40 elapsed becomes one cycle and 10.
void KTimer::setSpeedMultiplier(float scaler) {
  speedMultiplier = scaler;
  updateEffectiveDuration();
}

void KTimer::updateEffectiveDuration() {
  // A speed of zero or less would divide into nothing meaningful; such a timer never completes.
  effectiveDuration = speedMultiplier > 0.0f ? duration / speedMultiplier : 0.0f;
}

// Even at 1.0 no cycle is counted here; that happens on the next incrementTimer.
void KTimer::forceElapsedToPercent(float percent) { elapsed = effectiveDuration * std::clamp(percent, 0.0f, 1.0f); }

float KTimer::secondsRemaining() const { return std::max(0.0f, effectiveDuration - elapsed); }

// A period of zero or less reads as 0 here and in percentRemaining, which avoids the division.
float KTimer::percentElapsed() const {
  if (effectiveDuration <= 0.0f) return 0.0f;
  return std::min(1.0f, elapsed / effectiveDuration);
}

float KTimer::percentRemaining() const {
  if (effectiveDuration <= 0.0f) return 0.0f;
  return secondsRemaining() / effectiveDuration;
}

// Uses the nominal duration because the constructor folds at speed 1: 2 cycles of 60 plus 30 saves
// 150.
float KTimer::cumulativeElapsed() const { return duration * static_cast<float>(timerDidCompleteCycles) + elapsed; }

std::string KTimer::elapsedTimeString() const {
  // The inner max keeps the upper bound from falling below zero, which std::clamp does not allow.
  const float shown = std::clamp(elapsed, 0.0f, std::max(0.0f, effectiveDuration));
  return secondsToString(towardZero(shown), true);
}

std::string KTimer::timeRemainingString() {
  const int seconds = nearestEven(secondsRemaining());
  if (seconds == cachedRemainingTime && !cachedRemainingString.empty()) return cachedRemainingString;
  cachedRemainingString = secondsToString(seconds, true);
  cachedRemainingTime = seconds;
  return cachedRemainingString;
}

std::string KTimer::timeRemainingStringShortFormat() {
  const int seconds = nearestEven(secondsRemaining());
  const bool cached = !cachedRemainingStringShortFormat.empty();
  if (seconds == cachedRemainingShortTime && cached) return cachedRemainingStringShortFormat;
  std::string text;
  // Below 600 seconds the minutes fit the single digit of the short clock form.
  if (seconds < 600) {
    text = secondsToString(seconds, false);
  } else {
    // The cached time is when the text was last built, not last asked for. Built at 3600, the text
    // stays at 3541 and is rebuilt at 3540; a negative drop means that time was added.
    const long long drop = static_cast<long long>(cachedRemainingShortTime) - seconds;
    const bool stale = !cached || drop >= 60 || drop < 0;
    if (!stale) return cachedRemainingStringShortFormat;
    text = secondsToTextString(seconds);
  }
  cachedRemainingStringShortFormat = text;
  cachedRemainingShortTime = seconds;
  return text;
}

void KTimer::fillTimePairs() {
  for (int value = 0; value < 100; ++value) timePairs().push_back(fmt::format("{:02}", value));
}

std::string KTimer::zeroTime(bool showHours) { return showHours ? "00:00:00" : "0:00"; }

std::string KTimer::secondsToString(int seconds, bool showHours) {
  fillIfEmpty();
  if (seconds < 1) return zeroTime(showHours);
  const SplitTime t = split(seconds);
  if (t.hours >= 100) return fmt::format("{:02}:{:02}:{:02}", t.hours, t.minutes, t.seconds);
  if (showHours) {
    std::string& buffer = timeString();
    writePair(buffer, 0, t.hours);
    writePair(buffer, 3, t.minutes);
    writePair(buffer, 6, t.seconds);
    return buffer;
  }
  std::string& buffer = timeMinutesShort();
  // Takes only the units digit of the minutes, so 125 seconds gives 2:05.
  buffer[0] = timePairs()[static_cast<std::size_t>(t.minutes)][1];
  writePair(buffer, 2, t.seconds);
  return buffer;
}

std::string KTimer::secondsToString(float seconds, bool showHours) {
  return secondsToString(towardZero(seconds), showHours);
}

std::string KTimer::secondsToMinutesAndSecondsString(int seconds) {
  fillIfEmpty();
  if (seconds <= 0) return "00:00";
  const SplitTime t = split(seconds);
  // From 100 hours the fields change to hours and minutes; below that they are minutes and
  // seconds, so 3930 gives 65:30.
  if (t.hours >= 100) return fmt::format("{:02}:{:02}", t.hours, t.minutes);
  if (t.hours > 0) return fmt::format("{}:{:02}", seconds / 60, t.seconds);
  std::string& buffer = timeMinutesString();
  writePair(buffer, 0, t.minutes);
  writePair(buffer, 3, t.seconds);
  return buffer;
}

std::string KTimer::secondsToMinutesString(int seconds) {
  fillIfEmpty();
  if (seconds <= 0) return "00:00";
  // Only the first minute is rounded up. After it whole minutes count, so 119 still gives 00:01
  // and 120 gives 00:02.
  if (seconds <= 60) return "00:01";
  const SplitTime t = split(seconds);
  if (t.hours > 99) return fmt::format("{:02}:{:02}", t.hours, t.minutes);
  std::string& buffer = timeMinutesString();
  writePair(buffer, 0, t.hours);
  writePair(buffer, 3, t.minutes);
  return buffer;
}

std::string KTimer::secondsToTextString(int seconds) {
  if (seconds <= 0) return "0:00";
  const SplitTime t = split(seconds);
  if (t.hours >= 3) {
    // From three hours on only hours are shown, rounded up from 11 minutes past: 3:10 gives 3 and
    // 3:11 gives 4.
    const int hours = t.minutes >= 11 ? t.hours + 1 : t.hours;
    return LocalizedTextLookup::format("show_time_hours", std::to_string(hours));
  }
  if (t.hours >= 1) {
    return LocalizedTextLookup::format("timer_format_with_hours", std::to_string(t.hours), std::to_string(t.minutes));
  }
  return LocalizedTextLookup::format("timer_format_just_minutes", std::to_string(t.minutes));
}

}  // namespace carom
