/*
 * Exercises the fake biller that test bots use in place of a store, and the two popups that close
 * on a tap. The biller takes prices from the catalogue and reports success after a delay through
 * the same controller path as a real purchase.
 */
#include "economy/store/PurchaseErrorPanel.h"
#include "economy/store/RestoreCompletePanel.h"
#include "economy/store/TestbotIAPWrapper.h"
#include "tests/economy/catalogue/StoreFixture.h"

namespace carom::testing {
namespace {

class TestbotBiller : public StoreTest {
 protected:
  TestbotBiller() {
    bootEconomy();
    // This definition ends before the price field, which gives the price test an item without one.
    run("defineConsumableItem\tno_price\t5\t10\tna\tloc\t1");
    EconomyController::setBiller(std::make_unique<TestbotIAPWrapper>());
  }
  IAPWrapper& biller() { return *EconomyController::biller(); }
};

TEST_F(TestbotBiller, PricesAreMarkedFakeAndTakenFromTheCatalogue) {
  struct Case {
    const char* item;
    double price;
    const char* text;
  };
  // The numeric price falls back to 0.99 both for a missing price and for an unknown item. The
  // text tells them apart: a bare "[F]" for the first, "error" for the second.
  for (const Case& c : {Case{"coins_pack_small", 1.99, "[F]$1.99"}, Case{"no_price", 0.99, "[F]"},
                        Case{"no_such_item", 0.99, "error"}}) {
    SCOPED_TRACE(c.item);
    EXPECT_DOUBLE_EQ(EconomyController::getFakeLocalizedPrice(c.item), c.price);
    EXPECT_EQ(biller().localizedPrice(c.item), c.text);
  }
  EXPECT_TRUE(biller().canMakePurchase());
  EXPECT_FALSE(biller().getPurchaseHistory().has_value());
}

TEST_F(TestbotBiller, EveryPurchaseSucceedsThreeScaledSecondsLaterAndTheStoreNeverReportsReady) {
  ASSERT_TRUE(startStore());
  EXPECT_FALSE(economy->billerIsReady());
  std::vector<std::string> successes;
  economy->inAppPurchase("coins_pack_small", [&](const std::string& id) { successes.push_back(id); }, nullptr);
  // Eleven steps are too few and thirteen enough for three seconds, so a step is about a quarter
  // of a second.
  test.step(11);
  EXPECT_TRUE(successes.empty());
  test.step(2);
  EXPECT_EQ(successes, std::vector<std::string>{"coins_pack_small"});
  EXPECT_DOUBLE_EQ(economy->totalSpendInLocalizedPrice(), 1.99);

  // With nobody waiting the success still counts and grants the item's rewards.
  static_cast<TestbotIAPWrapper&>(biller()).fakePurchase("starter_bundle");
  std::optional<bool> restored;
  // Asked for while the fake purchase is still running; both must be done within the same thirteen
  // steps.
  biller().restorePurchases([&](bool success) { restored = success; });
  test.step(13);
  EXPECT_EQ(reveal.reveals, std::vector<std::string>{"paid coins:1000 bomb:3 freeze:2"});
  EXPECT_EQ(economy->economyItemPurchaseCount("starter_bundle"), 1);
  EXPECT_EQ(restored, std::optional<bool>(true));
}

TEST(StorePopups, ATapClosesOnceAndRunsTheCompletionOnce) {
  TestGame test;
  auto* popup = GameObject::create("PurchaseError")->addComponent<PurchaseErrorPanel>();
  int runs = 0;
  popup->setPanelContext(StorePopup::Context{.action = [&] { ++runs; }});
  // The first tap sets the debounce, so the second does nothing until a new context is set.
  popup->panelDidTap();
  popup->panelDidTap();
  EXPECT_EQ(runs, 1);
  // A new context arms it again; one without an action closes quietly.
  popup->setPanelContext(StorePopup::Context{.action = [&] { ++runs; }});
  popup->panelDidTap();
  EXPECT_EQ(runs, 2);
  auto* restore = GameObject::create("RestoreCompletePanel")->addComponent<RestoreCompletePanel>();
  // A context without an action must be accepted: the tap still sets the debounce although there
  // is nothing to run.
  restore->setPanelContext(StorePopup::Context{});
  restore->panelDidTap();
  EXPECT_TRUE(restore->debounce);
}

}  // namespace
}  // namespace carom::testing
