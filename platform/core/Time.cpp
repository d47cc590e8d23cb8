/*
 * Forwards static calls to the single Clock instance and holds no state of its own. Reads pass
 * straight through, except that the frame delta depends on whether a fixed step is running. The
 * two setters check their value first and leave the clock unchanged when they refuse it.
 */
#include "platform/core/Time.h"

#include <string>

#include "platform/core/Clock.h"
#include "platform/log/Log.h"

namespace carom {

float Time::deltaTime() {
  const Clock& c = Clock::instance();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Clock::instance().unscaledDeltaTime; }
float Time::timeScale() { return Clock::instance().timeScale; }

void Time::setTimeScale(float scale) {
  // Written as a negated test so that NaN, which fails each comparison, is refused too; 0 is
  // accepted.
  if (!(scale >= 0)) {
    Log::warning("[Time] time scale must be 0 or more, got " + std::to_string(scale));
    return;
  }
  Clock::instance().timeScale = scale;
}

double Time::time() { return Clock::instance().time(); }
double Time::unscaledTime() { return Clock::instance().unscaledTime(); }
double Time::timeSinceLevelLoad() { return Clock::instance().timeSinceLevelLoad(); }
double Time::realtimeSinceStartup() { return Clock::instance().realtime(); }
long Time::frameCount() { return Clock::instance().frameCount; }
float Time::fixedDeltaTime() { return Clock::instance().fixedDeltaTime; }

void Time::setFixedDeltaTime(float seconds) {
  // Unlike the time scale, 0 is refused here, as is NaN.
  if (!(seconds > 0)) {
    Log::warning("[Time] fixed step must be above 0, got " + std::to_string(seconds));
    return;
  }
  Clock::instance().fixedDeltaTime = seconds;
}

float Time::maximumDeltaTime() { return Clock::instance().maximumDeltaTime; }
bool Time::inFixedTimeStep() { return Clock::instance().inFixedStep; }

}  // namespace carom
