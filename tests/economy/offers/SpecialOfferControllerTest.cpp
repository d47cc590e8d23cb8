/*
 * Tests how special offers are picked, timed, saved and shown, over a local store and a fixed
 * random seed. An offer holds for a period of 100 s; a test moves the offer timer through it, and
 * the next call to `itemToShow` makes the new pick. A restart is played by calling
 * `prepareForPause`, destroying the controller's object and booting another over the same stored
 * state. The popup tests go through the static decision calls, and the last test writes the saved
 * state itself to load a ball-pattern offer at a chosen age.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "economy/catalogue/EconomyItem.h"
#include "economy/offers/SpecialOfferController.h"
#include "engine/random/KuldraRandom.h"
#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateList.h"
#include "platform/device/Preferences.h"
#include "platform/core/GameObject.h"
#include "services/segments/SegmentController.h"
#include "tests/economy/catalogue/StoreFixture.h"

namespace carom::testing {
namespace {

constexpr std::uint64_t kSeed = 20261228;

// The catalogue with three specials items, one item that is not for specials and a starter pack,
// over the local store, with the offers booted on the saved state.
class SpecialOffers : public StoreTest {
 protected:
  // The steps depend on each other: the configuration is set before the economy boots, the items
  // are defined once it runs, and the segments are up before the offers, which come last. The seed
  // is set first so that the picks are the same on each run.
  SpecialOffers() {
    KuldraRandom::Init(kSeed);
    configure("enable iaps", "true");
    configure("enable special offers in release", "true");
    configure("special offer duration seconds", "100");
    configure("current starter pack", "offer_starter_pack");
    configure("enable starter pack", "true");
    bootEconomy();
    for (const char* id : {"offer_a", "offer_b", "offer_c"}) {
      run(std::string("defineConsumableItem\t") + id + "\t2000\t100\tbomb:1\tshop_item_x\t1\t$0.99\tna\tna\ttrue\ttrue\tfalse\ttrue");
    }
    run("defineConsumableItem\toffer_starter_pack\t2010\t100\tbomb:1\tshop_item_x\t1\t$0.99\tna\tna\ttrue\ttrue\ttrue\tfalse\t1");
    segments = GameObject::create("SegmentController")->addComponent<SegmentController>();
    segments->bootstrap();
    offers = bootOffers();
  }
  ~SpecialOffers() override { KuldraRandom::Clear(); }

  SpecialOfferController* bootOffers() {
    auto* booted = GameObject::create("SpecialOfferController")->addComponent<SpecialOfferController>();
    booted->bootstrap();
    return booted;
  }
  // The offer of the next request once the current period is over.
  std::string nextOffer() {
    // 100 s is the whole configured period, so the timer is complete whatever had elapsed before,
    // and `itemToShow` has to pick anew.
    offers->offerTimer().incrementTimer(100.0f);
    const EconomyItem* item = offers->itemToShow();
    return item ? item->itemID : "none";
  }
  // Where the seeded draws stand: the next draw compared with a fresh sequence's first.
  static bool drewOnce(float next) {
    // Seeding again replays the sequence d1, d2 and so on; d1 is thrown away and `next` is
    // compared with d2. If the code under test drew nothing, `next` is d1 and the answer is false.
    // The generator is left moved on, so a caller that needs a known position must seed it again.
    KuldraRandom::Init(kSeed);
    KuldraRandom::value();
    return next == KuldraRandom::value();
  }

  SegmentController* segments = nullptr;
  SpecialOfferController* offers = nullptr;
};

TEST_F(SpecialOffers, EachPassOffersEveryEligibleItemOnceAndTheOfferHoldsForItsPeriod) {
  const std::set<std::string> eligible{"offer_a", "offer_b", "offer_c"};
  for (int pass = 0; pass < 4; ++pass) {
    SCOPED_TRACE(pass);
    std::set<std::string> offered;
    for (int pick = 0; pick < 3; ++pick) {
      const std::string id = nextOffer();
      EXPECT_EQ(offers->itemToShow()->itemID, id) << "the offer holds until its period is over";
      offered.insert(id);
      // The history grows 1, 2, 3 within a pass and is back at 1 on the first pick of the next, so
      // it has to start over once the three items are used up.
      EXPECT_EQ(offers->previousOffers().size(), static_cast<std::size_t>(pick + 1));
    }
    EXPECT_EQ(offered, eligible) << "a pass offers each eligible item once";
  }
}

TEST_F(SpecialOffers, TheCurrentOfferAndTheHistoryComeBackAfterARestart) {
  const std::string first = nextOffer();
  const std::string second = nextOffer();
  offers->offerTimer().incrementTimer(40.0f);
  // The pause is what saves the state here; the object is destroyed next, and the new controller
  // has only the stored copy to go by.
  offers->prepareForPause();
  destroyImmediate(offers->gameObject());
  offers = bootOffers();
  EXPECT_EQ(offers->itemToShow()->itemID, second);
  EXPECT_EQ(offers->previousOffers(), (std::vector<std::string>{first, second}));
  EXPECT_NEAR(offers->offerTimer().elapsed, 40.0f, 0.01f);
  // A pause after the period is over asks for a new pick even if the app then stops.
  offers->offerTimer().incrementTimer(70.0f);
  offers->prepareForPause();
  destroyImmediate(offers->gameObject());
  offers = bootOffers();
  const std::string third = offers->itemToShow()->itemID;
  EXPECT_EQ(std::set<std::string>({first, second, third}).size(), 3u);
}

TEST_F(SpecialOffers, ANewPlayerGetsTheStarterPackForTheConfiguredPicksAndABuyerNever) {
  // The offers are already booted by the fixture, so this count has to be read when a pick is made
  // and not at boot.
  configure("special offer show starter pack count", "2");
  EXPECT_EQ(nextOffer(), "offer_starter_pack");
  EXPECT_EQ(nextOffer(), "offer_starter_pack");
  EXPECT_NE(nextOffer(), "offer_starter_pack");
  EXPECT_EQ(offers->starterPackShows(), 2);

  // The state is cleared so that the two shows already counted are not what keeps the pack away;
  // the buyer segment is.
  offers->clearState();
  SegmentController::setPlayerInSegment(PlayerSegment::buyer);
  EXPECT_NE(nextOffer(), "offer_starter_pack");
}

TEST_F(SpecialOffers, APressOnASpecialsItemForcesANewPickAndHidesThePopupForTheRun) {
  // The popup also asks whether the store is ready, so without this the first expectation would
  // fail for another reason.
  ASSERT_TRUE(startStore());
  const std::string first = nextOffer();
  EXPECT_TRUE(SpecialOfferController::shouldShowOfferPanel());
  offers->specialOfferWasPurchased();
  EXPECT_FALSE(SpecialOfferController::shouldShowOfferPanel());
  EXPECT_FALSE(SpecialOfferController::shouldShowOfferCallout());
  // No time has passed since the first pick, so only the purchase can have caused this new one.
  EXPECT_NE(offers->itemToShow()->itemID, first) << "the next request picks another";
  // A long absence clears the flag.
  TimeController::awayLongerThanSpecialOffer().emit();
  offers->specialOfferWasViewed();
  // With the purchase flag cleared, the view just recorded is what holds the panel back under
  // "perDay", and the callout is allowed again.
  configure("special offer panel type", "perDay");
  EXPECT_FALSE(SpecialOfferController::shouldShowOfferPanel()) << "viewed today";
  EXPECT_TRUE(SpecialOfferController::shouldShowOfferCallout()) << "the button has no daily limit";
}

// The popup's tests run in order and stop at the first that fails: the random draw (the third
// test) is taken only when the first two pass, and the store's readiness is asked last.
TEST_F(SpecialOffers, ThePopupDecisionStopsAtTheFirstFailingTestInItsOrder) {
  struct Case {
    const char* name;
    bool storeStarted;
    bool bought;
    const char* chance;
    const char* afterLevel;
    bool viewedThisRun;
    bool shows;
    // Whether the decision took its one random draw, which tells how far down the order it got.
    bool drew;
  };
  // The case without a store has to come first: a store started by one case stays ready for those
  // after it. It also shows that readiness comes after the draw, since the draw is taken although
  // the popup is refused.
  const Case cases[] = {
      {"the store is not ready", false, false, "1", "0", false, false, true},
      {"everything passes", true, false, "1", "0", false, true, true},
      {"bought this run", true, true, "1", "0", false, false, false},
      {"the chance says no", true, false, "0", "0", false, false, true},
      {"below the level", true, false, "1", "5", false, false, true},
      {"viewed this run", true, false, "1", "0", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new run: the flags of this run start clear.
    offers->clearState();
    destroyImmediate(offers->gameObject());
    offers = bootOffers();
    if (c.storeStarted && !economy->billerIsReady()) {
      ASSERT_TRUE(startStore());
    }
    if (c.bought) offers->specialOfferWasPurchased();
    if (c.viewedThisRun) SpecialOfferController::specialOfferWasViewed();
    configure("special offer panel chance to show", c.chance);
    configure("special offer after level", c.afterLevel);
    // The seed is set last, just before the decision, so that draws made while booting or
    // preparing the case are not counted.
    KuldraRandom::Init(kSeed);
    EXPECT_EQ(SpecialOfferController::shouldShowOfferPanel(), c.shows);
    // The argument is drawn before `drewOnce` seeds the generator again. After one draw by the
    // decision it is the second value of the sequence, after none the first.
    EXPECT_EQ(drewOnce(KuldraRandom::value()), c.drew);
  }
}

}  // namespace
}  // namespace carom::testing

namespace carom::testing {
namespace {

// The ball-pattern offer's saved time as the state list stores it: the rest of "spcl_off" empty.
void saveWumbleElapsed(float seconds) {
  // The list is positional, so the values before and after `seconds` are there to keep it in
  // seventh place, each with the type its place holds.
  GameStateList state(SpecialOfferController::kStateKey);
  state.reset();
  state.pushState(std::int32_t{0});
  state.pushState(0.0f);
  state.pushState(std::int32_t{0});
  state.pushState(true);
  state.pushState("");
  state.pushState(std::int32_t{0});
  state.pushState(seconds);
  state.pushState(std::int32_t{0});
  state.save(false);
}

TEST_F(SpecialOffers, ASavedBallPatternOfferLoadsRunningOrFinishedAndFinishesOnce) {
  configure("early wumble ball iap offer", "wumble_pattern_purchase_test");
  // 30000 s is past the end of the offer and the 3600 s used below is not, so the two loads fall
  // on either side of its length.
  saveWumbleElapsed(30000.0f);
  offers->loadState();
  ASSERT_NE(offers->specialWumbleOfferTimer(), nullptr);
  EXPECT_TRUE(offers->isSpecialWumbleOfferTimerComplete());
  EXPECT_FALSE(offers->specialWumbleOfferTimer()->timerIsActive) << "a finished offer's timer stands still";
  EXPECT_EQ(offers->getTimeLeftForSpecialWumbleOffer(true), "");

  saveWumbleElapsed(3600.0f);
  offers->loadState();
  EXPECT_TRUE(offers->isSpecialWumbleOfferTimerRunning());
  EXPECT_NEAR(offers->specialWumbleOfferTimer()->cumulativeElapsed(), 3600.0f, 0.01f);

  // The key is removed so that the 1 read below can come only from this call. It is removed again
  // before the second call, which must not write it back.
  Preferences::device().deleteKey("wumbleOfferLastChanceNeedsToBeShown");
  offers->markSpecialOfferCompleted(true);
  EXPECT_EQ(Preferences::device().getInt("wumbleOfferLastChanceNeedsToBeShown"), 1);
  Preferences::device().deleteKey("wumbleOfferLastChanceNeedsToBeShown");
  offers->markSpecialOfferCompleted(true);
  EXPECT_FALSE(Preferences::device().hasKey("wumbleOfferLastChanceNeedsToBeShown")) << "each offer finishes once";
  EXPECT_EQ(offers->specialOffersFinished(), std::vector<std::string>{"wumble_pattern_purchase_test"});
}

}  // namespace
}  // namespace carom::testing
