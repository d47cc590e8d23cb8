#pragma once

#include <string>

namespace carom {

struct EconomyItem;

// The art of a catalogue item's icon: "shop_icon_" + its icon suffix in the shop, or
// "shopbanner_icon_" + suffix on a banner, which falls back to the shop icon. Empty (logged) when
// there is none.
class ShopIcons {
 public:
  static std::string iconForItem(const EconomyItem& item, bool isShop);
  // "shop_icon_decoration_" + suffix, or empty (without a message) when there is none.
  static std::string shopDecorationIconForItem(const EconomyItem& item);
};

}  // namespace carom
