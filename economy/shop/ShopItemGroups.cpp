/*
 * Sorts the catalogue into the three lists a shop shows. One shared routine filters and groups the
 * items, adds the special offer, and then orders each list; the two public functions differ only
 * in the flag that picks the visibility and sort fields.
 */
#include "economy/shop/ShopItemGroups.h"

#include <algorithm>

#include "economy/catalogue/EconomyItem.h"

namespace carom {
namespace {

using Items = std::vector<const EconomyItem*>;

ShopItemGroups group(const Items& catalogue, bool miniShop, bool offersEnabled,
                     const ShopItemGroups::OfferSource& currentOffer) {
  ShopItemGroups groups;
  for (const EconomyItem* item : catalogue) {
    if (item == nullptr || !(miniShop ? item->visibleInMiniShop : item->visibleInMainShop) || !item->shouldBeShown())
      continue;
    // Promotion is tested first, so a promoted item that gives only coins is listed as promoted.
    if (item->isPromotedItem) {
      groups.promoted.push_back(item);
    } else if (item->justCoins()) {
      groups.coinsOnly.push_back(item);
    } else {
      groups.normal.push_back(item);
    }
  }
  const bool starterPromoted =
      std::any_of(groups.promoted.begin(), groups.promoted.end(), [](const EconomyItem* i) { return i->isStarterPack; });
  // The source is called last in this chain because asking it counts the offer as viewed. The
  // offer joins before sorting, so it takes the place its sort order gives it.
  if (!starterPromoted && offersEnabled && currentOffer) {
    const EconomyItem* offer = currentOffer();
    const bool listed = std::find(groups.promoted.begin(), groups.promoted.end(), offer) != groups.promoted.end();
    if (offer != nullptr && !offer->isStarterPack && !listed) groups.promoted.push_back(offer);
  }
  if (miniShop) {
    // Both steps are stable, so callouts win only ties: orders 1, 2 and 2 with a callout end as 1,
    // 2 with the callout, 2.
    std::stable_partition(groups.normal.begin(), groups.normal.end(),
                          [](const EconomyItem* i) { return i->hasCallout(true); });
  }
  const auto order = [miniShop](const EconomyItem* a, const EconomyItem* b) {
    return miniShop ? a->miniShopSortOrder < b->miniShopSortOrder : a->shopSortOrder < b->shopSortOrder;
  };
  for (Items* list : {&groups.promoted, &groups.normal, &groups.coinsOnly})
    std::stable_sort(list->begin(), list->end(), order);
  return groups;
}

}  // namespace

ShopItemGroups ShopItemGroups::mainShop(const Items& catalogue, bool offersEnabled, const OfferSource& currentOffer) {
  return group(catalogue, false, offersEnabled, currentOffer);
}

ShopItemGroups ShopItemGroups::miniShop(const Items& catalogue, bool offersEnabled, const OfferSource& currentOffer) {
  return group(catalogue, true, offersEnabled, currentOffer);
}

}  // namespace carom
