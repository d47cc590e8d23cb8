/*
 * Pins DeviceClock to a fixed instant, then switches the process time zone to see local and UTC
 * fields differ. The zone and the clock are global to the process, so the test puts both back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/core/DeviceClock.h"

namespace carom {
namespace {

TEST(DeviceClock, APinnedClockAndTheLocalFieldsFollowTheTimeZone) {
  const DeviceClock::TimePoint instant{std::chrono::seconds(1700000000)};  // 2023-11-14 22:13:20 UTC
  DeviceClock::setNow([instant] { return instant; });
  EXPECT_EQ(DeviceClock::unixSeconds(), 1700000000);

  const char* previous = std::getenv("TZ");
  // Copied because the setenv below may invalidate the pointer getenv returned.
  const std::string saved = previous ? previous : "";
  // POSIX offsets count westward, so -9 means nine hours ahead: 22:13 on the 14th becomes 07:13 on
  // the 15th.
  setenv("TZ", "JST-9", 1);  // a POSIX zone: no time-zone database needed
  tzset();
  const std::tm local = DeviceClock::localFields(DeviceClock::utcNow());
  EXPECT_EQ(local.tm_mday, 15);
  EXPECT_EQ(local.tm_hour, 7);
  EXPECT_EQ(DeviceClock::utcFields(instant).tm_hour, 22);
  if (previous) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();

  // Null hands the clock back to real time.
  DeviceClock::setNow(nullptr);
  EXPECT_GT(DeviceClock::unixSeconds(), 1700000000);
}

}  // namespace
}  // namespace carom
