/*
 * Reads the wall clock through one replaceable source and splits instants into calendar fields.
 * utcNow and unixSeconds follow that source, while the field functions depend only on the instant
 * passed in.
 */
#include "platform/core/DeviceClock.h"

#include <utility>

namespace carom {
namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
std::function<DeviceClock::TimePoint()>& source() {
  static std::function<DeviceClock::TimePoint()> instance;
  return instance;
}

}  // namespace

DeviceClock::TimePoint DeviceClock::utcNow() {
  const auto& now = source();
  return now ? now() : std::chrono::system_clock::now();
}

std::int64_t DeviceClock::unixSeconds() {
  // The cast truncates toward zero: 1.5 s before the epoch gives -1, not -2.
  return std::chrono::duration_cast<std::chrono::seconds>(utcNow().time_since_epoch()).count();
}

std::tm DeviceClock::localFields(TimePoint instant) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
  std::tm fields{};
  localtime_r(&seconds, &fields);
  return fields;
}

std::tm DeviceClock::utcFields(TimePoint instant) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  return fields;
}

void DeviceClock::setNow(std::function<TimePoint()> now) { source() = std::move(now); }

}  // namespace carom
