#pragma once

namespace carom {

// How rare a ball pattern or an ingredient is; the numbers are those of the configuration lines.
enum class CraftingRarity {
  none = 0,
  common = 1,
  uncommon = 2,
  rare = 3,
  epic = 4,
  legendary = 5,
  mapUnlock = 100,
  eventUnlock = 101,
  iapUnlock = 102,
};

}  // namespace carom
