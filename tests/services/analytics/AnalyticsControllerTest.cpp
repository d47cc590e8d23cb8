/*
 * Checks how analytics failures are stored, resent and logged, and how times are rounded. Failed
 * events go into a text queue of event and error pairs split by a bar, and booting the controller
 * sends that queue as ANALYTICS_ERRORS events. The fixture's recording provider shows what was
 * sent and can be told to throw on one event name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Preferences.h"
#include "services/analytics/AnalyticsErrorQueue.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace carom {
namespace {

using AnalyticsControllerTest = AnalyticsFixture;

// Builds a queue in its stored form: queueOf(2) gives "E1|error 1|E2|error 2", and queueOf(0)
// gives an empty string.
std::string queueOf(int pairs) {
  std::string queue;
  for (int i = 1; i <= pairs; ++i) queue += (i > 1 ? "|E" : "E") + std::to_string(i) + "|error " + std::to_string(i);
  return queue;
}

// The 60-character error is cut to 50, and the bar is removed from "bad|value" because it
// separates fields. EVENT_C is then dropped: its error equals the cleaned text already stored,
// even though its event differs. An empty event or error is not stored.
TEST_F(AnalyticsControllerTest, QueuedErrorsAreCutCleanedAndKeptOnce) {
  AnalyticsErrorQueue::add("EVENT_A", std::string(60, 'x'));
  AnalyticsErrorQueue::add("EVENT_B", "bad|value");
  AnalyticsErrorQueue::add("EVENT_C", "badvalue");
  AnalyticsErrorQueue::add("", "no event");
  AnalyticsErrorQueue::add("EVENT_D", "");
  EXPECT_EQ(AnalyticsErrorQueue::stored(), "EVENT_A|" + std::string(50, 'x') + "|EVENT_B|badvalue");
}

TEST_F(AnalyticsControllerTest, TheQueueIsReportedFivePairsAtATimeAtBoot) {
  struct Case {
    std::string queue;
    std::vector<std::size_t> recordSizes;
    std::string left;
  };
  // Record sizes count fields, two for each pair. Seven pairs therefore go out as a record of 10
  // fields and one of 4.
  const std::vector<Case> cases = {
      {queueOf(7), {10, 4}, ""},
      {queueOf(5), {10}, ""},
      {queueOf(1) + "|LONE", {2}, ""},  // a lone field never makes the loop send forever
      {"LONE", {}, ""},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    sent.events.clear();
    Preferences::device().setInt("ALYT_OC", 1);
    AnalyticsErrorQueue::store(c.queue);
    bootAnalytics();
    std::vector<std::size_t> sizes;
    for (const auto& event : sent.events) {
      if (event.name == "ANALYTICS_ERRORS") sizes.push_back(event.record.size());
    }
    EXPECT_EQ(sizes, c.recordSizes) << c.queue;
    EXPECT_EQ(AnalyticsErrorQueue::stored(), c.left) << c.queue;
    // Without a report there may be no event, and front() on an empty vector is undefined.
    if (c.recordSizes.empty()) continue;
    const AnalyticsRecord& pair = sent.events.front().record;
    EXPECT_EQ(std::get<std::string>(*pair.find("error_1_event")), "E1");
    EXPECT_EQ(std::get<std::string>(*pair.find("error_1_error")), "error 1");
  }
}

// The queue must survive a failed send so the next boot can try again. Queuing the report's own
// failure would make the queue grow with each failed boot.
TEST_F(AnalyticsControllerTest, AFailedErrorReportKeepsTheQueueAndIsNotQueuedItself) {
  sent.failOn = "ANALYTICS_ERRORS";
  AnalyticsErrorQueue::store(queueOf(7));
  bootAnalytics();
  EXPECT_EQ(AnalyticsErrorQueue::stored(), queueOf(7));
}

TEST_F(AnalyticsControllerTest, AProviderFailureIsLoggedQueuedWhenAskedAndTheOthersStillSend) {
  WumbleAnalyticsController* analytics = bootAnalytics();
  sent.events.clear();
  // Set after the boot so that the boot itself runs with a working provider.
  sent.failOn = "EVENT_X";
  AnalyticsRecord record;
  EXPECT_FALSE(analytics->logEvent("EVENT_X", record, false));
  EXPECT_EQ(AnalyticsErrorQueue::stored(), "");
  EXPECT_FALSE(analytics->logEvent("EVENT_X", record, true));
  // The queued error is the text of the provider's exception, stored behind the event name.
  EXPECT_EQ(AnalyticsErrorQueue::stored(), "EVENT_X|refused EVENT_X");
  EXPECT_TRUE(state.game.log().contains(
      "[AnalyticsController] Error logging event 'EVENT_X' for provider 'RecordingProvider': refused EVENT_X"));
  EXPECT_TRUE(analytics->logEvent("EVENT_Y", record, true));
}

TEST_F(AnalyticsControllerTest, AnEventBeforeTheBootIsRefusedWithALog) {
  auto* analytics = GameObject::create("Analytics")->addComponent<RecordingAnalyticsController>();
  AnalyticsRecord record;
  EXPECT_FALSE(analytics->ready());
  EXPECT_FALSE(analytics->logEvent("EVENT_Z", record, true));
  EXPECT_TRUE(state.game.log().contains(
      "[AnalyticsController] Unable to log event 'EVENT_Z' - The analytics controller is not ready yet"));
}

// The whole-number version rounds down to a step of 30, so 59 gives 30, and -31 gives 0 where
// plain truncation would give -30. The float version rounds to the nearest step: 45 is 1.5 steps
// and 75 is 2.5, and both go to 2 steps, 60.
TEST(AnalyticsTimeTest, TimesAreRoundedToTheirSteps) {
  EXPECT_EQ(AnalyticsController::roundTime(59, 600), 30);
  EXPECT_EQ(AnalyticsController::roundTime(601, 600), 600);
  EXPECT_EQ(AnalyticsController::roundTime(-31, 600), 0);
  EXPECT_FLOAT_EQ(AnalyticsController::roundTime(45.0f, 600.0f), 60.0f) << "halves go to the even step";
  EXPECT_FLOAT_EQ(AnalyticsController::roundTime(75.0f, 600.0f), 60.0f);
  EXPECT_EQ(AnalyticsController::groupIntToIncrement(17.0f), 4);
}

}  // namespace
}  // namespace carom
