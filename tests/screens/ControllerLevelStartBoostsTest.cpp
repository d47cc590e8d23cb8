#include <gtest/gtest.h>

#include "screens/services/ControllerLevelStartBoosts.h"
#include "tests/playfield/powerups/PowerupFixture.h"

namespace carom::testing {
namespace {

class ControllerLevelStartBoostsTest : public PowerupTest {
 protected:
  void SetUp() override {
    PowerupTest::SetUp();
    bootPowerups();
    powerupObject->addComponent<ControllerLevelStartBoosts>();
  }
};

TEST_F(ControllerLevelStartBoostsTest, TheLevelScreensReadTheBoostsAndQueueThemOnTheDirector) {
  LevelStartBoosts& boosts = LevelStartBoosts::current();
  levels.unlocked = 6;
  powerups->awardBoost("bouncevision", 2, "coins", 0);
  EXPECT_TRUE(boosts.boostIsUnlocked("canofballs")) << "level 6 reaches the can";
  EXPECT_TRUE(boosts.boostIsUnlocked("bouncevision")) << "held";
  EXPECT_FALSE(boosts.boostIsUnlocked("superwumble"));
  EXPECT_EQ(boosts.boostCount("bouncevision"), 2);
  EXPECT_EQ(boosts.initialCount("canofballs"), 1);
  EXPECT_EQ(boosts.getBoostTypeForCallout(6, std::string("main")), "canofballs");
  EXPECT_EQ(boosts.getBoostTypeForCallout(6, std::string("event")), std::nullopt);
  boosts.boostCalloutSeen("canofballs");
  EXPECT_EQ(boosts.getBoostTypeForCallout(6, std::nullopt), std::nullopt);

  boosts.addStartBoost("bouncevision");
  boosts.addStartBoost("canofballs");
  EXPECT_EQ(overseer->interludes().startingBoosts(),
            (std::vector<BoostType>{BoostType::bounceVision, BoostType::canOfWumbles}));
  boosts.clearStartingBoosts();
  EXPECT_TRUE(overseer->interludes().startingBoosts().empty());

  destroyImmediate(powerupObject);
  powerupObject = nullptr;
  EXPECT_NE(&LevelStartBoosts::current(), &boosts) << "gone with the controller";
}

}  // namespace
}  // namespace carom::testing
