#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/shop/BundleDisplayItem.h"
#include "economy/store/ShopButton.h"
#include "engine/collections/TypedObjectPool.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace carom {

class Button;
class GridLayoutGroup;
class KTimer;
struct EconomyItem;

// The buy button of one catalogue item: description, icon, price, a callout ribbon (with the
// special-offer countdown for items available in specials) and a grid of reward rows. A press asks
// the player to confirm the purchase at its price before it goes through the catalogue; a success
// closes the panel the entry stands in (unless it is a banner of another screen) and reveals the
// item's contents in the chest. Every part but the price may be absent. Main thread only.
class ShopBundleButton : public ShopButton {
 public:
  static constexpr int kInitialRows = 8;

  // The item shown (the catalogue's); none draws the empty entry. Redraw after assigning.
  const EconomyItem* theItem = nullptr;
  Ref<GameObject> descriptionParent;
  Ref<Text> descriptionLabel;
  Ref<GameObject> calloutParent;
  Ref<Text> calloutLabel;
  std::string coinIcon = "ui_coin";
  KTimer* timer = nullptr;
  Ref<BundleDisplayItem> coinDisplayItem;
  bool isBeingDisplayInShop = true;
  Ref<Image> bundleIcon;
  Ref<BundleDisplayItem> bundleDisplayTemplate;
  Ref<GridLayoutGroup> gridLayout;
  int standard = 50;
  int medium = 75;
  bool hasCountdown = false;
  bool miniShop = false;
  std::vector<Ref<BundleDisplayItem>> currentDisplays;
  float countdown = 0.0f;
  Ref<Button> theButton;
  // The analytics label of the reveal.
  std::string source = "paid";
  // Banners on other screens keep their own names, show the catalogue's price and leave their
  // screen standing after a purchase.
  bool isBanner = false;

  ShopBundleButton();
  ~ShopBundleButton() override;

  // Puts the bundle on a button without a caption of its own: the name above, the price below; a
  // purchase leaves the button's screen standing.
  static ShopBundleButton* addTo(Button& button, const std::string& source);

  void resetDisplay() override;
  // Marks a special offer bought at the press, then asks "Buy <1> for <2>?"; yes starts the purchase.
  void buyButtonWasPressed() override;
  void awardPurchasedItem() override;
  void purchaseWasConfirmed();

 protected:
  void update() override;

 private:
  void addRewardRow(const std::string& icon, const std::string& amount);
  void addExtraBundleDisplayItems(const std::string& reward);
  void updateGridLayout();
  std::string localizedCallout() const;

  std::unique_ptr<TypedObjectPool<BundleDisplayItem>> bundleDisplayPool_;
};

}  // namespace carom
