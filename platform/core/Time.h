#pragma once

namespace carom {

// The game clock, read anywhere on the main thread. Advanced once per frame by the running game.
// Scaled times follow timeScale(); unscaled ones do not. Headless, real time is the sum of the
// fixed frame steps, so runs are deterministic.
class Time {
 public:
  // Seconds the current frame covers (scaled); inside fixedUpdate, the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float timeScale();
  // Negative values are refused with a log line.
  static void setTimeScale(float scale);
  // Scaled seconds since start; inside fixedUpdate, the time of the fixed step.
  static double time();
  static double unscaledTime();
  // Scaled seconds since the last single-mode scene load.
  static double timeSinceLevelLoad();
  static double realtimeSinceStartup();
  // Frames begun since start; the first frame is 1.
  static long frameCount();
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float seconds);
  // The longest frame the scaled clock and the fixed steps will follow (a stall is cut to it).
  static float maximumDeltaTime();
  static bool inFixedTimeStep();
};

}  // namespace carom
