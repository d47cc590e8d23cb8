#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/time/CloudTime.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

using TrustedTimeBootTest = PlayableGame;

// The booted game takes its time servers, and the game's own backend as the last resort, from the
// shipped "bootstrap" block. The test process is
// kept on loopback, so the first attempt is refused here without a lookup and the game stays on
// the device clock, as it does for a player who is offline.
TEST_F(TrustedTimeBootTest, TheGameAsksTheShippedServersAndKeepsToTheDeviceClockWhenTheyCannotBeReached) {
  ASSERT_TRUE(bootToTheEnd());
  const CloudTime* clock = CloudTime::instance();
  EXPECT_EQ(clock->CloudTimeNTPServerList,
            (std::array<std::string, CloudTime::kServerCount>{"0.pool.ntp.org", "1.pool.ntp.org", "2.pool.ntp.org"}));
  EXPECT_EQ(clock->CloudTimeHTTPFallbackEndpoint, "http://127.0.0.1:8421/time");
  EXPECT_TRUE(stepSeconds(
      [&] {
        return test.log().contains(
            "[CloudTime] NtpImpl() failed with exception: only loopback peers are allowed in this process, not "
            "'2.pool.ntp.org'");
      },
      5));
  EXPECT_FALSE(CloudTime::IsReady());
}

}  // namespace
}  // namespace carom
