#pragma once

#include <functional>

namespace carom {

// The state behind Time, moved on by the running game's frame. One per process.
class Clock {
 public:
  // Inline: every waiting ball and flying ball reads the clock each frame.
  static Clock& instance() {
    static Clock clock;
    return clock;
  }

  void reset();
  // Begins a frame that covers `unscaledDelta` real seconds.
  void beginFrame(double unscaledDelta);
  // True (and inside a fixed step) while the accumulator holds another fixed step.
  bool beginFixedStep();
  void endFixedSteps();
  // Real time source; without one, real time is the unscaled clock.
  void setRealtimeSource(std::function<double()> source);
  void markLevelLoad() { levelLoadTime_ = time_; }

  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  long frameCount = 0;
  bool inFixedStep = false;

  double time() const { return inFixedStep ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double timeSinceLevelLoad() const { return time() - levelLoadTime_; }
  double realtime() const { return realtimeSource_ ? realtimeSource_() : unscaledTime_; }

 private:
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  double levelLoadTime_ = 0;
  std::function<double()> realtimeSource_;
};

}  // namespace carom
