#pragma once

#include <climits>
#include <string>

namespace carom {

// A repeating countdown. It only holds numbers: the game clock advances every started timer, and
// owners poll the completed-cycle count, act on it and clear it. Also home of the clock-text
// formatters shared by every countdown on screen. Main thread only; the formatters share class-wide
// buffers, so take the returned copy before the next call.
class KTimer {
 public:
  // Restoring a saved timer: an elapsed time at or past the period becomes completed cycles at once.
  explicit KTimer(float seconds, float elapsedSeconds = 0.0f);

  // Called by the game clock only.
  void incrementTimer(float deltaTime);
  void reset();
  void reset(float newDuration);
  // Elapsed time and cycles stay; only the counted period changes.
  void setSpeedMultiplier(float scaler);
  void clearCompletedCycles() { timerDidCompleteCycles = 0; }
  void forceElapsedToPercent(float percent);

  float scaledDuration() const { return effectiveDuration; }
  float secondsRemaining() const;
  float percentElapsed() const;
  float percentRemaining() const;
  // Nominal duration times cycles plus elapsed: what owners save and pass back as elapsedSeconds.
  float cumulativeElapsed() const;

  std::string elapsedTimeString() const;
  // Cached per whole second.
  std::string timeRemainingString();
  // Clock form below ten minutes, worded above; the worded text is rebuilt at most once a minute
  // while counting down, and at once when the remaining time grows.
  std::string timeRemainingStringShortFormat();

  static void fillTimePairs();
  static std::string zeroTime(bool showHours);
  // HH:MM:SS with hours shown, M:SS (last minute digit only) without; 100 hours or more always
  // show every field.
  static std::string secondsToString(int seconds, bool showHours);
  static std::string secondsToString(float seconds, bool showHours);
  // MM:SS; from one hour on the minutes count the whole hours too ("65:00").
  static std::string secondsToMinutesAndSecondsString(int seconds);
  // HH:MM, a started minute counting as one.
  static std::string secondsToMinutesString(int seconds);
  // Localised: hours, hours and minutes, or minutes.
  static std::string secondsToTextString(int seconds);

  // Seconds, read by owners.
  float duration;
  float elapsed;
  float speedMultiplier = 1.0f;
  int timerDidCompleteCycles = 0;
  bool timerIsActive = false;
  float effectiveDuration;

 private:
  void updateEffectiveDuration();

  int cachedRemainingTime = INT_MIN;
  std::string cachedRemainingString;
  int cachedRemainingShortTime = INT_MIN;
  std::string cachedRemainingStringShortFormat;
};

}  // namespace carom
