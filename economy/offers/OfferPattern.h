#pragma once

#include <optional>
#include <string>

namespace carom {

struct EconomyItem;

// The ball pattern a ball-offer bundle centres on: of its fully crafted rewards ("crafted:" + id)
// that name a pattern, the first of rarity iapUnlock, else the last one; none without any.
std::optional<std::string> findOfferPattern(const EconomyItem& item);

}  // namespace carom
