#pragma once

#include <memory>

namespace carom {

class CraftingPattern;

// The crafting screen's order: crafted, then unlocked, then locked patterns; within each, those
// the player holds the ingredients for first; then lower rarity; then id. A missing pattern sorts
// last.
struct CraftingPatternComparer {
  // Negative when x comes first, positive when y does, 0 when they tie.
  static int Compare(const std::shared_ptr<CraftingPattern>& x, const std::shared_ptr<CraftingPattern>& y);
  bool operator()(const std::shared_ptr<CraftingPattern>& x, const std::shared_ptr<CraftingPattern>& y) const {
    return Compare(x, y) < 0;
  }
};

}  // namespace carom
