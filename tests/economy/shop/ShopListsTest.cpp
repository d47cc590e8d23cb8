/*
 * Checks how the shop arranges its goods, without drawing a panel. One test feeds row counts to
 * BundleGrid and compares the layout that comes back. The others build a small catalogue, pass
 * pointers into it to ShopItemGroups and compare the ids of the resulting groups in order. The
 * special offer comes from a callback that counts its calls, so the tests also see when the shop
 * does not ask for it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/catalogue/EconomyItem.h"
#include "economy/shop/BundleGrid.h"
#include "economy/shop/ShopItemGroups.h"
#include "engine/config/EnvironmentController.h"

namespace carom {
namespace {

// Columns times cell height stays 300: one column of 300, two of 150 from four rows, three of 100
// from seven. The width drops to 225 at three rows, and the smaller font, 50, appears with the
// third column. A single row depends on coinsOnly: 300 wide at scale 1, otherwise 320 wide at
// scale 1.5.
TEST(BundleGrid, RowsFillOneToThreeColumnsOfCellsThreeHundredHighBetweenThem) {
  struct Case {
    int rows;
    bool coinsOnly;
    int columns;
    float width;
    float height;
    int font;
    float scale;
  };
  const Case cases[] = {
      {1, true, 1, 300, 300, 75, 1.0f},  {1, false, 1, 320, 300, 75, 1.5f}, {2, false, 1, 320, 300, 75, 1.0f},
      {3, false, 1, 225, 300, 75, 1.0f}, {4, false, 2, 225, 150, 75, 1.0f}, {5, false, 2, 225, 150, 75, 1.0f},
      {6, false, 2, 225, 150, 75, 1.0f}, {7, false, 3, 225, 100, 50, 1.0f}, {8, false, 3, 225, 100, 50, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const BundleGrid grid = BundleGrid::forRows(c.rows, c.coinsOnly, 50, 75);
    EXPECT_EQ(grid.columns, c.columns);
    EXPECT_EQ(grid.cellWidth, c.width);
    EXPECT_EQ(grid.cellHeight, c.height);
    EXPECT_EQ(grid.fontSize, c.font);
    EXPECT_EQ(grid.rowScale, c.scale);
  }
}

// The coin count is the same 100 for each item, so grouping can depend only on the other fields.
// An id containing "starter_pack" sets the starter pack flag.
EconomyItem item(const std::string& id, int order, bool promoted, const std::string& rewards, int miniOrder = 0,
                 const std::string& miniCallout = "na") {
  EconomyItem made;
  made.itemID = id;
  made.coinCount = 100;
  made.nonCoinRewards = rewards;
  made.visibleInMainShop = made.visibleInMiniShop = true;
  made.isPromotedItem = promoted;
  made.shopSortOrder = order;
  made.miniShopSortOrder = miniOrder;
  made.calloutLocIdMiniShop = miniCallout;
  made.isStarterPack = id.find("starter_pack") != std::string::npos;
  return made;
}

std::vector<std::string> ids(const std::vector<const EconomyItem*>& items) {
  std::vector<std::string> names;
  for (const EconomyItem* i : items) names.push_back(i->itemID);
  return names;
}

class ShopGroups : public ::testing::Test {
 protected:
  // The environment controller is a shared instance, so the destructor hands nullopt to both keys
  // to keep these values from leaking into later tests.
  ShopGroups() {
    EnvironmentController::instance().addEnvironmentValueForKey(std::string("true"), "enable starter pack");
    EnvironmentController::instance().addEnvironmentValueForKey(std::string("my_starter_pack"), "current starter pack");
  }
  ~ShopGroups() override {
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "enable starter pack");
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "current starter pack");
  }
};

TEST_F(ShopGroups, ItemsGoToTheirGroupInSortOrderWithTheOfferAmongThePromoted) {
  const std::vector<EconomyItem> items{item("big_coins", 30, true, "na"), item("bombs", 20, false, "bomb:5"),
                                       item("few_coins", 10, false, "na"), item("hearts", 5, false, "infinitelives:1"),
                                       item("offer", 1, false, "freeze:2")};
  std::vector<const EconomyItem*> catalogue;
  // The groups hold pointers into items, which must therefore outlive them and not be resized.
  for (const EconomyItem& i : items) catalogue.push_back(&i);
  int asked = 0;
  const ShopItemGroups groups = ShopItemGroups::mainShop(catalogue, true, [&] {
    ++asked;
    return &items[4];
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ids(groups.promoted), (std::vector<std::string>{"offer", "big_coins"}));
  // The offer is also an ordinary catalogue entry, so it shows up here as well as among the
  // promoted. Sort orders 1, 5 and 20 give this sequence, while few_coins, whose rewards are "na",
  // goes to the coin group.
  EXPECT_EQ(ids(groups.normal), (std::vector<std::string>{"offer", "hearts", "bombs"}));
  EXPECT_EQ(ids(groups.coinsOnly), (std::vector<std::string>{"few_coins"}));
  EXPECT_TRUE(ShopItemGroups::mainShop(catalogue, false, [&] { return ++asked, &items[4]; }).promoted.size() == 1);
  EXPECT_EQ(asked, 1) << "with offers off the offer is not even asked for";
}

TEST_F(ShopGroups, APromotedStarterPackKeepsTheOfferOutAndTheMiniShopPutsItsCalloutsFirst) {
  const std::vector<EconomyItem> items{item("my_starter_pack", 1, true, "bomb:1"),
                                       item("plain", 9, false, "bomb:5", 5),
                                       item("called_out", 9, false, "mallet:5", 5, "shop_callout_popular"),
                                       item("offer", 1, false, "freeze:2", 1)};
  std::vector<const EconomyItem*> catalogue;
  for (const EconomyItem& i : items) catalogue.push_back(&i);
  int asked = 0;
  const auto offer = [&] {
    ++asked;
    return &items[3];
  };
  EXPECT_EQ(ids(ShopItemGroups::mainShop(catalogue, true, offer).promoted),
            (std::vector<std::string>{"my_starter_pack"}));
  // A promoted starter pack settles the matter before the callback is reached.
  EXPECT_EQ(asked, 0);
  const ShopItemGroups mini = ShopItemGroups::miniShop(catalogue, true, offer);
  // The offer leads with mini order 1. The other two tie at 5, and the callout puts called_out
  // ahead although plain comes first in the catalogue.
  EXPECT_EQ(ids(mini.normal), (std::vector<std::string>{"offer", "called_out", "plain"}));
}

}  // namespace
}  // namespace carom
