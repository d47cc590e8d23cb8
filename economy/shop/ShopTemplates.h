#pragma once

namespace carom {

class ShopBundleButton;
class Transform;

// The recipes of the shop panels, "ShopPanel" and "MiniShopPanel", of their entries and reward
// rows, and of "SpecialOfferPanel", which shows one entry in the mini-shop look.
class ShopTemplates {
 public:
  static constexpr const char* kShopEntry = "ShopBundleEntry";
  static constexpr const char* kPromotedEntry = "ShopBundleEntryPromoted";
  static constexpr const char* kCoinsEntry = "ShopBundleEntryCoins";
  static constexpr const char* kRewardRow = "BundleDisplayItem";

  static void registerAll();
};

}  // namespace carom
