/*
 * Checks the catalogue that definition and schedule lines build: item fields, redefinition,
 * durables, purchase limits, starter packs and timed offers. Each test boots the fixture's small
 * catalogue, runs further TAB-separated lines through the command dispatcher and reads the records
 * back by ID. Notifications are observed only after that boot, so their counts cover just the
 * test's own changes. None of these tests starts the biller, so the results do not depend on a
 * store's answer.
 */
#include <any>

#include "economy/catalogue/EconomyItem.h"
#include "economy/hearts/PermanentHearts.h"
#include "engine/commands/Command.h"
#include "tests/economy/catalogue/StoreFixture.h"

namespace carom::testing {
namespace {

using Catalogue = StoreTest;

TEST_F(Catalogue, ItemLinesFillTheRecordAndItsDerivedFields) {
  bootEconomy();
  // The reward column ends in two spaces, which must be gone from nonCoinRewards below.
  run("defineConsumableItem\tpattern_bundle\t7\t0\tcrafted:shiba  \tloc\t1\t$0.99");
  run("defineConsumableItem\twumble_pattern_purchase_shiba\t8\t0\tna\tloc\t1");
  // The line spells this ID in small letters; lookup by ID ignores the case of what is asked for.
  const EconomyItem* small = economy->economyItemWithID("COINS_PACK_SMALL");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->itemIDint, 1001);
  EXPECT_EQ(small->coinCount, 500);
  EXPECT_EQ(small->priceTier, 1);
  EXPECT_EQ(small->editorPrice, "$1.99");
  EXPECT_TRUE(small->visibleInMainShop);
  EXPECT_FALSE(small->availableInSpecials);
  EXPECT_EQ(small->maxPurchaseCount, 2);
  EXPECT_EQ(small->miniShopSortOrder, 10);
  EXPECT_EQ(small->purchaseType, "consumable");
  EXPECT_TRUE(small->justCoins());
  EXPECT_EQ(small->rewards(true), std::vector<std::string>{"coins:500"});

  const EconomyItem* bundle = economy->economyItemWithID("starter_bundle");
  ASSERT_NE(bundle, nullptr);
  // The coin column becomes a leading coins:1000 entry when true is passed and is left out for
  // false. The other entries are the reward column split at its spaces.
  EXPECT_EQ(bundle->rewards(true), (std::vector<std::string>{"coins:1000", "bomb:3", "freeze:2"}));
  EXPECT_EQ(bundle->rewards(false), (std::vector<std::string>{"bomb:3", "freeze:2"}));
  // The bundle's line stops after its price, so the limit column is absent and reads as the
  // missing marker, not as 0.
  EXPECT_EQ(bundle->maxPurchaseCount, Command::kMissingInt);
  EXPECT_FALSE(bundle->isPromotedItem);
  // Each placeholder takes the count of the reward at that position, coins included: <1> is 1000
  // from coins:1000, <2> is 3 from bomb:3.
  EXPECT_EQ(bundle->formatLocalizedDescription("<1> coins, <2> bombs, <3> freezes"), "1000 coins, 3 bombs, 2 freezes");

  EXPECT_TRUE(economy->economyItemWithID("pattern_bundle")->containsCraftingItems);
  EXPECT_EQ(economy->economyItemWithID("pattern_bundle")->nonCoinRewards, "crafted:shiba");
  EXPECT_TRUE(economy->economyItemWithID("wumble_pattern_purchase_shiba")->isWumbleSpecialOfferPattern);
  EXPECT_EQ(economy->economyItemWithID("wumble_no_ads")->purchaseType, "non-consumable");
  EXPECT_EQ(economy->durableItemDefinitionCount(), 1);
  // Three consumables come from the fixture and two from the lines above.
  EXPECT_EQ(economy->consumableItemDefinitionCount(), 5);
  // Store items are registered with the biller; the free one is not.
  std::vector<std::string> registered;
  for (const KIAPProduct& product : EconomyController::biller()->kuldraDefinedProducts) registered.push_back(product.storeID);
  EXPECT_EQ(registered, (std::vector<std::string>{"coins_pack_small", "starter_bundle", "wumble_no_ads",
                                                  "pattern_bundle", "wumble_pattern_purchase_shiba"}));
}

TEST_F(Catalogue, ARedefinitionReplacesTheRecordAndAShortLineFails) {
  bootEconomy();
  std::vector<int> updatedCoins;
  NotificationServer::instance().addObserver(
      economy->gameObject(), EconomyController::kItemMetaNotification, [&](const std::any& payload) {
        // The payload is an EconomyItem held by value; the pointer form of any_cast gives null for
        // any other type instead of throwing.
        if (const auto* item = std::any_cast<EconomyItem>(&payload)) updatedCoins.push_back(item->coinCount);
      });
  run("defineConsumableItem\tcoins_pack_small\t1001\t700\tna");
  EXPECT_EQ(updatedCoins, std::vector<int>{700});
  EXPECT_EQ(economy->economyItemWithID("coins_pack_small")->coinCount, 700);
  // Still the fixture's three, because the new line replaced a record instead of adding one. The
  // biller also holds three products, but a different three: the durable is among them and the
  // free gift is not.
  EXPECT_EQ(economy->consumableItemDefinitionCount(), 3);
  EXPECT_EQ(EconomyController::biller()->kuldraDefinedProducts.size(), 3u);

  // The line ends before the reward column, so the command fails and leaves no record behind.
  run("defineConsumableItem\tno_rewards_column\t5\t10");
  EXPECT_TRUE(test.log().contains("Command Failed"));
  EXPECT_EQ(economy->economyItemWithID("no_rewards_column"), nullptr);

  // Only a line read as written can hold capitals; such an id is never found.
  Command upper("defineConsumableItem\tCoins_Upper\t9\t5\tna", false, false, true);
  economy->defineItem(upper, EconomyItem::kConsumable);
  EXPECT_EQ(economy->economyItemWithID("Coins_Upper"), nullptr);
  // The record does exist, at the end of the list; only the lookup by ID misses it.
  EXPECT_EQ(economy->allEconomyItems().back().itemID, "Coins_Upper");
}

TEST_F(Catalogue, DurablesAndThePermanentHeartsTheyGive) {
  bootEconomy();
  // No line here defines this ID, yet it counts as unlocked, while the defined wumble_no_ads stays
  // locked until it is bought.
  EXPECT_TRUE(economy->durableItemIsUnlocked("wumble_easier_ooze"));
  EXPECT_FALSE(economy->durableItemIsUnlocked("wumble_no_ads"));
  run("defineDurableItem\twumble_permanent_heart_1\t1060\t0\tna\tloc\t3\t$4.99");
  run("defineDurableItem\twumble_permanent_heart_2\t1061\t0\tna\tloc\t3\t$4.99");
  // Defining a heart item gives nothing; the heart counts once the durable is unlocked.
  EXPECT_EQ(PermanentHearts::extraHearts(), 0);
  int updates = 0;
  NotificationServer::instance().addObserver(economy->gameObject(), EconomyController::kDurablesNotification,
                                             NotificationServer::SimpleAction([&] { ++updates; }));
  economy->unlockDurableItem("WUMBLE_PERMANENT_HEART_1");
  // An empty ID is ignored: it posts no update and adds nothing to the stored text.
  economy->unlockDurableItem("");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(PermanentHearts::extraHearts(), 1);
  // One durable and its ID, then zero purchase counts and zero spend. The ID is stored in small
  // letters although it was unlocked in capitals.
  EXPECT_EQ(GameStateController::playerStringForKey("eccnt", ""), "1,wumble_permanent_heart_1,0,0");
}

TEST_F(Catalogue, APurchaseLimitHidesTheItemOnceReached) {
  bootEconomy();
  const EconomyItem* limited = economy->economyItemWithID("coins_pack_small");
  const EconomyItem* unlimited = economy->economyItemWithID("free_gift");
  for (int purchase = 1; purchase <= 3; ++purchase) {
    SCOPED_TRACE(purchase);
    // Checked before this pass's purchase. The limit is 2, so passes 1 and 2 see 0 and 1 purchases
    // and show the item, while pass 3 sees 2 and hides it.
    EXPECT_EQ(limited->shouldBeShown(), purchase <= 2);
    EXPECT_TRUE(unlimited->shouldBeShown());
    economy->purchaseWasGood("coins_pack_small", 0.0);
    economy->inAppPurchase("free_gift", nullptr, nullptr);
  }
}

TEST_F(Catalogue, StarterPacksShowOnlyWhenSwitchedOnAndCurrent) {
  bootEconomy();
  run("defineConsumableItem\twumble_starter_pack\t1\t100\tbomb:1\tloc\t1\t$2.99");
  run("defineConsumableItem\told_starter_pack\t2\t100\tbomb:1\tloc\t1\t$2.99");
  // Both packs are defined, but without the switch neither is active.
  EXPECT_EQ(EconomyController::getActiveStarterPack(), nullptr);
  configure("enable starter pack", "true");
  configure("current starter pack", "wumble_starter_pack");
  ASSERT_NE(EconomyController::getActiveStarterPack(), nullptr);
  EXPECT_EQ(EconomyController::getActiveStarterPack()->itemID, "wumble_starter_pack");
  // Being switched on is not enough: a starter pack other than the current one stays hidden.
  EXPECT_FALSE(economy->economyItemWithID("old_starter_pack")->shouldBeShown());
}

TEST_F(Catalogue, ScheduledOffersReadTheirWindowOnATwelveHourClockWithBothEndsIncluded) {
  bootEconomy();
  // Hour 12 is the special case of this clock: 12:00:00 AM is hour 0 of the day, and 12:30:15 PM
  // is 12 hours, 30 minutes and 15 seconds into it.
  run("scheduleIAP\tnew_year\tstarter_bundle\t2026-12-31 12:00:00 AM\t2026-12-31 12:30:15 PM\tmain:winter");
  // An offer for an unknown item is logged and dropped, which leaves one offer in the list.
  run("scheduleIAP\tmissing\tno_such_item\t2026-12-31 01:00:00 AM\t2026-12-31 02:00:00 AM\tmain");
  EXPECT_TRUE(test.log().contains("[EconomyController] attempted to schedule an iap offer with economy item id "
                                  "[no_such_item] that has nothing associated with it!"));
  ASSERT_EQ(economy->getAllScheduledOffers().size(), 1u);
  const ScheduledIAPOffer offer = economy->getAllScheduledOffers().front();
  using namespace std::chrono;
  const DateTime day = sys_days{year{2026} / 12 / 31};
  EXPECT_EQ(offer.startDateUTC, day);
  EXPECT_EQ(offer.endDateUTC, day + hours{12} + minutes{30} + seconds{15});
  EXPECT_TRUE(offer.isWithinWindow(offer.startDateUTC));
  EXPECT_TRUE(offer.isWithinWindow(offer.endDateUTC));
  EXPECT_FALSE(offer.isWithinWindow(offer.startDateUTC - microseconds{1}));
  EXPECT_FALSE(offer.isWithinWindow(offer.endDateUTC + microseconds{1}));
  // An empty map name matches even though the offer is tied to winter, and a given name is
  // compared without regard to case.
  EXPECT_TRUE(offer.showsOnMap(""));
  EXPECT_TRUE(offer.showsOnMap("WINTER"));
  EXPECT_FALSE(offer.showsOnMap("summer"));

  // A later schedule of the same item takes the earlier one's place at the end.
  run("scheduleIAP\tfirst\tcoins_pack_small\t2026-12-30 01:00:00 PM\tbad date\tmain");
  run("scheduleIAP\tagain\tstarter_bundle\t2027-01-01 01:00:00 PM\t2027-01-02 01:00:00 PM\tmain");
  const std::vector<ScheduledIAPOffer> offers = economy->getAllScheduledOffers();
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers[0].scheduleID, "first");
  // An unreadable end date becomes kMinDateTime, and the offer stays in the list.
  EXPECT_EQ(offers[0].endDateUTC, kMinDateTime);
  EXPECT_EQ(offers[1].scheduleID, "again");
}

}  // namespace
}  // namespace carom::testing
