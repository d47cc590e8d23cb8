/*
 * Boots the shipped store catalogue through a real boot chain and checks that the listed items can
 * be shown, priced and granted. The raw configuration is loaded before the chain starts, the chain
 * defines the items and brings up the biller, and the checks wait for the biller's notification.
 * Each listed item's rewards are then parsed and held against the kinds in kSoldKinds.
 */
#include <set>

#include "app/SceneParts.h"
#include "economy/catalogue/EconomyBooter.h"
#include "economy/rewards/RewardString.h"
#include "engine/boot/BootController.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/commands/ConfigurationControllerBooter.h"
#include "platform/files/Files.h"
#include "tests/economy/catalogue/StoreFixture.h"

namespace carom::testing {
namespace {

using ShippedStore = StoreTest;

// The reward kinds the dispatcher grants that the store sells.
const std::set<std::string> kSoldKinds{"coins",  "bomb",         "freeze",      "mallet",       "shuffler",
                                       "bouncevision", "superwumble", "canofwumbles", "infinitelives"};

TEST_F(ShippedStore, TheShippedCatalogueBootsWithEverythingTheScreensSell) {
  GameObject::create("ConfigurationController")
      ->addComponent<ConfigurationController>()
      ->loadRawConfig(configurationScript(gameConfigurationFiles(), "test"));
  economy = GameObject::create("EconomyController")->addComponent<EconomyController>();
  auto* economyBooter = GameObject::create("EconomyBooter")->addComponent<EconomyBooter>();
  auto* configBooter = GameObject::create("ConfigurationControllerBooter")->addComponent<ConfigurationControllerBooter>();
  auto* boot = GameObject::create("Boot")->addComponent<BootController>();
  // The economy booter stands ahead of the configuration booter, the order bootEconomy() also
  // keeps: the controller is bootstrapped before any line defines an item.
  boot->bootChain = {Ref<BootableComponent>(economyBooter), Ref<BootableComponent>(configBooter)};
  bool billerBooted = false;
  // Observed before the boot begins, so the notification cannot be missed.
  NotificationServer::instance().addObserver(boot->gameObject(), EconomyController::kBillerNotification,
                                             NotificationServer::SimpleAction([&] { billerBooted = true; }));
  boot->bootLoadDidComplete();
  ASSERT_TRUE(test.stepUntil([&] { return billerBooted; }, 40));
  EXPECT_FALSE(test.log().contains("Command Failed"));
  EXPECT_TRUE(economy->billerIsReady());
  EXPECT_TRUE(EconomyController::canMakePurchase());

  for (const char* id : {"coins_pack_small", "coins_pack_medium", "coins_pack_large", "coins_pack_huge",
                         "hearts_refill_1h", "hearts_refill_3h", "powerup_pack_bomb", "powerup_pack_freeze",
                         "powerup_pack_mallet", "powerup_pack_shuffler", "boost_pack", "wumble_no_ads",
                         "wumble_permanent_heart_1"}) {
    SCOPED_TRACE(id);
    const EconomyItem* item = economy->economyItemWithID(id);
    ASSERT_NE(item, nullptr);
    // The fixture's free gift has tier 0 and is not registered with the biller, so an item sold
    // for money needs another tier.
    EXPECT_NE(item->priceTier, 0);
    EXPECT_TRUE(item->shouldBeShown());
    EXPECT_NE(EconomyController::priceStringForItem(id), "error");
    for (const std::string& reward : item->rewards(true)) {
      // Splits an entry such as coins:500 into the kind, coins, and the count, 500.
      const RewardString parsed = RewardString::parse(reward);
      EXPECT_TRUE(kSoldKinds.contains(parsed.id)) << reward;
      EXPECT_GE(parsed.count, 1) << reward;
    }
  }
  // This test calls no configure(), so both the switch and the current pack have to come from the
  // shipped configuration.
  ASSERT_NE(EconomyController::getActiveStarterPack(), nullptr);
  EXPECT_EQ(EconomyController::getActiveStarterPack()->itemID, "wumble_starter_pack");
  EXPECT_EQ(economy->durableItemDefinitionCount(), 2);
  EXPECT_TRUE(economy->itemIsDefined("wumble_permanent_heart_1"));
}

}  // namespace
}  // namespace carom::testing
