/*
 * Turns words into rarities by a linear search of one table, and rarities back into words by a
 * switch. Several words can lead to one rarity, but each rarity yields a single name.
 */
#include "economy/crafting/CraftingRarityText.h"

#include <array>
#include <utility>

#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

constexpr std::array<std::pair<std::string_view, CraftingRarity>, 12> kCraftingRarityMap{{
    {"none", CraftingRarity::none},
    {"default", CraftingRarity::none},
    {"common", CraftingRarity::common},
    {"uncommon", CraftingRarity::uncommon},
    {"rare", CraftingRarity::rare},
    {"epic", CraftingRarity::epic},
    {"legendary", CraftingRarity::legendary},
    {"mapunlock", CraftingRarity::mapUnlock},
    {"map", CraftingRarity::mapUnlock},
    {"eventunlock", CraftingRarity::eventUnlock},
    {"event", CraftingRarity::eventUnlock},
    {"iapunlock", CraftingRarity::iapUnlock},
}};

}  // namespace

// An unknown word gives nullopt rather than none, so a caller can tell a bad word from a default
// pattern.
std::optional<CraftingRarity> parseCraftingRarity(std::string_view text) {
  for (const auto& [word, rarity] : kCraftingRarityMap) {
    if (AsciiCase::equal(word, text)) return rarity;
  }
  return std::nullopt;
}

// The result points at a string literal and so stays valid. The way back isn't exact: "default"
// parses to none and returns as "none".
std::string_view craftingRarityName(CraftingRarity rarity) {
  switch (rarity) {
    case CraftingRarity::none:
      return "none";
    case CraftingRarity::common:
      return "common";
    case CraftingRarity::uncommon:
      return "uncommon";
    case CraftingRarity::rare:
      return "rare";
    case CraftingRarity::epic:
      return "epic";
    case CraftingRarity::legendary:
      return "legendary";
    case CraftingRarity::mapUnlock:
      return "mapUnlock";
    case CraftingRarity::eventUnlock:
      return "eventUnlock";
    case CraftingRarity::iapUnlock:
      return "iapUnlock";
  }
  // Reached only by a value outside the enumerators, such as a cast 6.
  return "none";
}

}  // namespace carom
