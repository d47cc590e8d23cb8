#pragma once

#include <functional>
#include <vector>

namespace carom {

struct EconomyItem;

// The three groups a shop lists, each in its sort order: promoted items (with the current special
// offer among them), items with other rewards, and items that give only coins.
struct ShopItemGroups {
  std::vector<const EconomyItem*> promoted;
  std::vector<const EconomyItem*> normal;
  std::vector<const EconomyItem*> coinsOnly;

  // `currentOffer` is asked only when no promoted item is a starter pack and special offers are on;
  // it answers the offer (which counts as viewed) or none.
  using OfferSource = std::function<const EconomyItem*()>;

  // The main shop: items visible in it, sorted by their shop order.
  static ShopItemGroups mainShop(const std::vector<const EconomyItem*>& catalogue, bool offersEnabled,
                                 const OfferSource& currentOffer);
  // The mini shop: items visible in it, sorted by their mini-shop order; among equals an item with a
  // mini-shop callout comes first in the normal group.
  static ShopItemGroups miniShop(const std::vector<const EconomyItem*>& catalogue, bool offersEnabled,
                                 const OfferSource& currentOffer);
};

}  // namespace carom
