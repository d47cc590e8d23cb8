/*
 * Walks a bundle's rewards in order and picks the pattern that represents it.
 */
#include "economy/offers/OfferPattern.h"

#include <string_view>

#include "economy/catalogue/EconomyItem.h"
#include "economy/crafting/CraftingRewards.h"
#include "economy/offers/OfferNeighbours.h"
#include "engine/text/AsciiCase.h"

namespace carom {

std::optional<std::string> findOfferPattern(const EconomyItem& item) {
  constexpr std::string_view kCrafted = "crafted:";
  std::optional<std::string> found;
  for (const std::string& reward : item.rewards(false)) {
    // The prefix matches in any ASCII case; "crafted:" with no id after it is skipped.
    if (reward.size() <= kCrafted.size() || !AsciiCase::equal(std::string_view(reward).substr(0, kCrafted.size()), kCrafted))
      continue;
    const std::string id = reward.substr(kCrafted.size());
    if (!CraftingRewards::current().isPattern(id)) continue;
    // Overwritten by each further pattern, so without an iapUnlock one the last stays.
    found = id;
    if (OfferNeighbours::current().patternRarity(id) == CraftingRarity::iapUnlock) break;
  }
  return found;
}

}  // namespace carom
