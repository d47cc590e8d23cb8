/*
 * Checks when the free gift is offered, with time zone and trusted clock under the test's control.
 * The fixture boots a game state and installs the feature check; the test then moves trusted.utc
 * around a claim and asks FreeGiftPanel::canShowFreeGiftInUI() each time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "economy/freegift/FreeGiftCrateButton.h"
#include "economy/freegift/FreeGiftPanel.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/clock/FreeGiftFeature.h"
#include "foundation/state/GameStateController.h"
#include "engine/boot/BootCompletion.h"
#include "foundation/clock/TimeController.h"
#include "platform/core/GameObject.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

using namespace std::chrono_literals;

// Local time five hours behind UTC; trusted now 2024-03-05 12:00 local; a fresh game state.
class FreeGiftDue : public ::testing::Test {
 protected:
  // Members are constructed before this body, so the test game, the zone and the fake clock are in
  // place when the game state boots.
  FreeGiftDue() {
    GameObject::create("GameStateController")
        ->addComponent<GameStateController>()
        ->bootstrap(BootCompletion("GameStateController", [] {}));
    FreeGiftPanel::installFeatureCheck();
    set("enable free gift in release", "true");
  }
  ~FreeGiftDue() override {
    // Covers the settings made in the test body as well as the constructor's, since they live in a
    // shared controller.
    for (const char* key : {"enable free gift in release", "free gift only once daily", "minutes between free gifts"})
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    FreeGiftFeature::setCheck({});
  }
  static void set(const char* key, const char* value) {
    EnvironmentController::instance().addEnvironmentValueForKey(std::string(value), key);
  }
  TestGame test{0.25};
  ScopedTimeZone zone{"XST5"};
  FakeTrustedTime trusted;
};

TEST_F(FreeGiftDue, ADailyGiftComesBackWithTheLocalDateAndAnHourlyOneAfterItsMinutes) {
  // The feature, the lock and trusted time gate the gift before its timing does.
  GameStateController::lockItem(GameStateLocks::freeGifts);
  EXPECT_FALSE(FreeGiftPanel::canShowFreeGiftInUI()) << "locked until its level";
  GameStateController::unlockItem(GameStateLocks::freeGifts);
  EXPECT_TRUE(FreeGiftPanel::canShowFreeGiftInUI());
  set("enable free gift in release", "false");
  EXPECT_FALSE(FreeGiftPanel::canShowFreeGiftInUI());
  set("enable free gift in release", "true");
  trusted.ready = false;
  EXPECT_FALSE(FreeGiftPanel::canShowFreeGiftInUI()) << "no trusted time, no gift";
  trusted.ready = true;

  // The claim is recorded at the trusted time, so the clock must be set before the call.
  trusted.utc = utcDate("2024-03-05 18:00:00");  // 13:00 local
  TimeController::didRewardFreeGift("");
  struct Step {
    const char* utc;
    bool due;
  };
  // 04:59 UTC is 23:59 local on the day of the claim, and 05:00 UTC is midnight, the next local
  // date. The gift is due after only 11 hours, not 24.
  for (const Step& step : {Step{"2024-03-06 04:59:00", false}, Step{"2024-03-06 05:00:00", true}}) {
    trusted.utc = utcDate(step.utc);
    EXPECT_EQ(FreeGiftPanel::canShowFreeGiftInUI(), step.due) << step.utc << ": daily, due with the local date";
  }

  set("free gift only once daily", "false");
  set("minutes between free gifts", "180");
  TimeController::didRewardFreeGift("");
  const DateTime claimed = trusted.utc;
  // The claim was at local midnight, so 180 minutes later is 03:00 on the same date: only the
  // minutes can make the gift due.
  for (const auto& [after, due] : {std::pair{179min, false}, std::pair{180min, true}, std::pair{std::chrono::minutes(24h), true}}) {
    trusted.utc = claimed + after;
    EXPECT_EQ(FreeGiftPanel::canShowFreeGiftInUI(), due) << after.count() << " minutes later";
  }
}

}  // namespace
}  // namespace carom
