#pragma once

#include <optional>
#include <string_view>

#include "economy/crafting/CraftingRarity.h"

namespace carom {

// The rarity words of the configuration lines, compared without regard to case ("default" and
// "map" and "event" are short forms; there is none for iapUnlock).
std::optional<CraftingRarity> parseCraftingRarity(std::string_view text);
// The member's name: "none", "common", ..., "iapUnlock"; used in weight keys and log lines.
std::string_view craftingRarityName(CraftingRarity rarity);

}  // namespace carom
