/*
 * Tests the offer of a powerup or boost shown after a failed level: which item is drawn, when the
 * offer hides and what a purchase does. The fixture builds the offer's texts and button by hand,
 * and the tests set the unlocked level, the held counts and the coins before they ask for an
 * offer. A purchase ends in a recorded reveal instead of a chest, so the tests can read what would
 * have been granted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "economy/powerups/PowerBoostFailOffer.h"
#include "economy/rewards/ChestReveal.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "tests/playfield/director/ServiceRecorders.h"
#include "tests/playfield/powerups/PowerupFixture.h"
#include "tests/support/SeededDraws.h"

namespace carom::testing {
namespace {

// Keeps each reveal and its completion instead of showing it.
class KeptReveal : public ChestReveal {
 public:
  // Only the first reward is written down, so the list must not be empty. The completion is kept
  // and not called, so a test can see that one was passed without the level being retried.
  void showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType box,
                     std::function<void()> completion) override {
    shown.push_back(rewards.front() + " " + std::string(source) + (box == BoxType::standard ? " standard" : ""));
    completions.push_back(std::move(completion));
  }
  std::vector<std::string> shown;
  std::vector<std::function<void()>> completions;
};

class PowerBoostFailOfferTest : public PowerupTest {
 protected:
  // The powerups are booted before the offer exists, and the offer gets the two texts and the
  // button it writes to, each on a child object of its own.
  void SetUp() override {
    PowerupTest::SetUp();
    bootPowerups();
    GameObject* element = GameObject::create("PowerupOffer");
    element->addComponent<RectTransform>();
    offer = element->addComponent<PowerBoostFailOffer>();
    offer->offerText = Ref<Text>(RectTransform::create("Offer", element->transform())->gameObject()->addComponent<Text>());
    offer->powerupCostText =
        Ref<Text>(RectTransform::create("Cost", element->transform())->gameObject()->addComponent<Text>());
    offer->buyButton =
        Ref<Button>(RectTransform::create("Buy", element->transform())->gameObject()->addComponent<Button>());
  }

  // An item at 0 counts as missing and one at 2 as held. An id that no item has leaves everything
  // held.
  void holdEverythingBut(const std::string& id) {
    for (const auto& powerup : powerups->allPowerupMetasList()) powerup->currentCount = powerup->powerupId == id ? 0 : 2;
    for (const auto& boost : powerups->boosts()) boost->currentCount = boost->boostID == id ? 0 : 2;
  }
  std::string offered() const {
    if (offer->thePowerup) return offer->thePowerup->powerupId;
    return offer->theBoost ? offer->theBoost->boostID : "";
  }
  // All coins are spent first, so the wallet ends at exactly `coins` whatever it held.
  void setCoins(int coins) {
    PlayerWallet& wallet = overseer->wallet();
    wallet.useCoins(wallet.coinCount());
    wallet.awardCoins(coins, false, "test");
  }

  PowerBoostFailOffer* offer = nullptr;
  KeptReveal reveal;
  // Declared after `reveal`, so it is destroyed first and the service never points to a recorder
  // that is gone.
  Installed<ChestReveal> revealed{reveal};
};

TEST_F(PowerBoostFailOfferTest, NothingAvailableYetHidesTheOffer) {
  levels.unlocked = 1;
  EXPECT_FALSE(offer->tryShowOffer());
  EXPECT_FALSE(offer->gameObject()->activeSelf());
  EXPECT_TRUE(offer->allItems.empty());
}

TEST_F(PowerBoostFailOfferTest, AnItemHeldAtNoneIsPreferredAndWithAllHeldAnyMayShow) {
  levels.unlocked = 30;
  for (const char* id : {"mallet", "superwumble", "canofballs"}) {
    holdEverythingBut(id);
    // Five seeds give different draws, yet the one missing item has to come up each time, so the
    // preference does not rest on luck.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      const SeedGuard guard(seed);
      ASSERT_TRUE(offer->tryShowOffer());
      EXPECT_EQ(offered(), id) << "seed " << seed;
    }
  }
  holdEverythingBut("");
  std::set<std::string> seen;
  // The seeds are fixed, so the forty draws give the same items on each run. More than 3 of the 7
  // items is a loose bound that still rules out a draw stuck on a few.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    const SeedGuard guard(seed);
    ASSERT_TRUE(offer->tryShowOffer());
    seen.insert(offered());
  }
  EXPECT_EQ(offer->allItems.size(), 7u);
  EXPECT_GT(seen.size(), 3u) << "with every item held the draw takes them all";
  EXPECT_TRUE(offer->gameObject()->activeSelf());
}

TEST_F(PowerBoostFailOfferTest, ABuyPaysRevealsTheItemAndRetriesButARefusedSpendGrantsNothing) {
  levels.unlocked = 30;
  holdEverythingBut("freeze");
  ASSERT_TRUE(offer->tryShowOffer());
  EXPECT_EQ(offer->powerupCostText->text, "130");
  EXPECT_EQ(offer->offerText->text, "powerup_boost_offer_freeze");
  // 100 coins are short of the price of 130, so the spend is refused and neither the coins nor the
  // reveals change.
  setCoins(100);
  offer->buyButtonWasPressed();
  EXPECT_TRUE(reveal.shown.empty());
  EXPECT_EQ(overseer->coinCount(), 100);

  // With 200 coins the spend goes through and leaves 200 - 130 = 70. One purchase gives three of
  // the item, hence "freeze:3".
  setCoins(200);
  offer->buyButtonWasPressed();
  EXPECT_EQ(overseer->coinCount(), 70);
  EXPECT_EQ(reveal.shown, std::vector<std::string>{"freeze:3 coins standard"});
  ASSERT_EQ(reveal.completions.size(), 1u);
  EXPECT_TRUE(static_cast<bool>(reveal.completions.front())) << "the level is retried after the reveal";
}

}  // namespace
}  // namespace carom::testing
