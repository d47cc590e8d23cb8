#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

class Command;

// One catalogue item, built from a "defineConsumableItem" or "defineDurableItem" line (columns 8
// and 9 are not read). Integer columns read 0 when unreadable and -99999 when the line is too
// short; flags read false when missing.
struct EconomyItem {
  static constexpr const char* kConsumable = "consumable";
  static constexpr const char* kNonConsumable = "non-consumable";
  static constexpr const char* kNone = "na";

  EconomyItem() = default;
  EconomyItem(const Command& line, std::string_view type);

  std::string itemID;
  int itemIDint = 0;
  int coinCount = 0;
  std::string nonCoinRewards;
  std::string localizationID;
  int priceTier = 0;
  std::string editorPrice;
  bool visibleInMainShop = false;
  bool visibleInMiniShop = false;
  bool isPromotedItem = false;
  bool availableInSpecials = false;
  int maxPurchaseCount = 0;
  std::string svgIconIdSuffix;
  std::string calloutLocId;
  int shopSortOrder = 0;
  std::string calloutLocIdMiniShop;
  int miniShopSortOrder = 0;

  std::string purchaseType;
  bool isStarterPack = false;
  bool containsCraftingItems = false;
  bool isWumbleSpecialOfferPattern = false;
  // Set by the special offers once they fix an offer's random contents; used in place of
  // nonCoinRewards while not empty.
  std::string expandedNonCoinRewards;

  // "coins:" and the count first when asked and above 0, then each reward entry longer than 2
  // characters.
  std::vector<std::string> rewards(bool includeCoins) const;
  // Opens the chest reveal with rewards(true) and the standard box.
  void awardItems(std::string_view source, std::function<void()> completion) const;
  bool shouldBeShown() const;
  bool hasReachedMaxPurchaseCount() const;
  bool justCoins() const;
  bool hasCallout(bool miniShop) const;
  // "<1>" becomes the coin count; "<2>", "<3>", ... the text after the first colon of each reward
  // entry in turn (the whole entry without a colon), trimmed.
  std::string formatLocalizedDescription(std::string text) const;
};

}  // namespace carom
