/*
 * Ranks two patterns through a chain of tests in which the first difference decides, so a later
 * test matters only after a tie in the earlier ones.
 */
#include "economy/crafting/CraftingPatternComparer.h"

#include "economy/crafting/CraftingController.h"
#include "economy/crafting/CraftingPattern.h"

namespace carom {
namespace {

int group(const CraftingPattern& pattern) {
  if (pattern.isCrafted()) return 0;
  return pattern.isUnlocked() ? 1 : 2;
}

}  // namespace

int CraftingPatternComparer::Compare(const std::shared_ptr<CraftingPattern>& x,
                                     const std::shared_ptr<CraftingPattern>& y) {
  // Two missing patterns tie at 0, as a strict ordering needs.
  if (!x || !y) return x ? -1 : (y ? 1 : 0);
  if (const int byGroup = group(*x) - group(*y)) return byGroup;
  const bool xReady = CraftingController::hasIngredientsFor(*x);
  const bool yReady = CraftingController::hasIngredientsFor(*y);
  if (xReady != yReady) return xReady ? -1 : 1;
  // Compares configuration numbers, so mapUnlock (100) follows legendary (5).
  if (x->rarity != y->rarity) return static_cast<int>(x->rarity) < static_cast<int>(y->rarity) ? -1 : 1;
  return x->itemID.compare(y->itemID);
}

}  // namespace carom
