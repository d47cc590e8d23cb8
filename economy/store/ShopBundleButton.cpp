/*
 * Shows one catalogue item as a shop entry or as a banner on an existing button, and leads the
 * player through buying it. resetDisplay redraws everything from theItem: it returns the old
 * reward rows to the pool, adds the new ones and then fits the grid to their number. For special
 * offers, update keeps the remaining time in the callout. A press asks for confirmation first,
 * then passes to the base class for the purchase, and awardPurchasedItem grants the item that
 * itemID names.
 */
#include "economy/store/ShopBundleButton.h"

#include <algorithm>
#include <optional>

#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/EconomyItem.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/shop/BundleDisplayItem.h"
#include "economy/shop/BundleGrid.h"
#include "economy/shop/BundleRewardRow.h"
#include "economy/shop/ShopIcons.h"
#include "foundation/clock/KTimer.h"
#include "foundation/clock/TimeController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// The remaining time is rewritten twice a second rather than every frame.
constexpr float kCalloutRefreshSeconds = 0.5f;

}  // namespace

ShopBundleButton::ShopBundleButton() = default;
ShopBundleButton::~ShopBundleButton() = default;

// Turns a plain button into a banner by reusing its text as the name and adding a price below. No
// item is assigned here; the labels get their content from resetDisplay once theItem is set.
ShopBundleButton* ShopBundleButton::addTo(Button& button, const std::string& source) {
  auto* pack = button.gameObject()->addComponent<ShopBundleButton>();
  pack->source = source;
  pack->isBanner = true;
  pack->isBeingDisplayInShop = false;
  Text* name = button.gameObject()->getComponentInChildren<Text>(true);
  if (name != nullptr) {
    RectTransform* at = name->gameObject()->getComponent<RectTransform>();
    // Name and price share the button's face, which sits above its drop shadow.
    at->sizeDelta = {at->sizeDelta.x, 56};
    at->setAnchoredPosition({0, 30});
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 24;
    name->resizeTextMaxSize = PanelStyle::kButtonLabelSize - 12;
  }
  pack->descriptionLabel = Ref<Text>(name);
  // With centred pivots the name spans 2 to 58 and the price -44 to 0, so the two lines do not
  // overlap.
  Text* price = PanelStyle::label("Price", button.transform(), {280, 44}, {0, -22}, PanelStyle::kButtonLabelSize - 16,
                                  PanelStyle::kWhite);
  price->fontStyle = kFontBold;
  price->resizeTextForBestFit = true;
  price->resizeTextMinSize = 20;
  price->resizeTextMaxSize = PanelStyle::kButtonLabelSize - 16;
  pack->cost = Ref<Text>(price);
  pack->theButton = Ref<Button>(&button);
  return pack;
}

void ShopBundleButton::resetDisplay() {
  // Created on the first reset that finds a template. Without one there is no pool, and reward
  // rows are silently left out.
  if (!bundleDisplayPool_ && bundleDisplayTemplate)
    bundleDisplayPool_ = std::make_unique<TypedObjectPool<BundleDisplayItem>>(bundleDisplayTemplate.get(), kInitialRows);
  if (bundleDisplayPool_) bundleDisplayPool_->reset();
  // The grid is sized by this list, so the rows of the previous item must leave it before new ones
  // are added.
  currentDisplays.clear();

  itemID = theItem ? theItem->itemID : std::string();
  ShopButton::resetDisplay();
  if (!theButton) theButton = Ref<Button>(gameObject()->getComponentInChildren<Button>(true));
  // Without an item the texts are emptied. A banner keeps its object names, since it sits on a
  // button that belongs to someone else.
  if (theItem == nullptr) {
    if (!isBanner) gameObject()->setName("null");
    if (Button* button = theButton.get(); button != nullptr && !isBanner) button->gameObject()->setName("null");
    if (Text* label = cost.get()) label->text.clear();
    setActive(descriptionParent, false);
    if (Text* label = descriptionLabel.get()) label->text.clear();
    return;
  }
  const EconomyItem& item = *theItem;
  // Only items sold as specials count down, and they all share the offer controller's timer.
  hasCountdown = item.availableInSpecials;
  if (hasCountdown) timer = SpecialOfferController::specialOfferTimer();
  if (isBanner) {
    if (Text* label = cost.get()) label->text = item.editorPrice;
  } else {
    gameObject()->setName(item.itemID);
    if (Button* button = theButton.get()) button->gameObject()->setName("buy_" + item.itemID);
  }

  const std::string description = item.formatLocalizedDescription(LocalizedTextLookup::stringForKey(item.localizationID));
  if (Text* label = descriptionLabel.get()) label->text = description;
  setActive(descriptionParent, !description.empty());

  // Coins are shown in one of three ways. A pure coin item gets a single row and no description. A
  // mixed item uses the entry's own coin row where there is one, whose parent is hidden at 0
  // coins. Otherwise the coins take a pooled row, which comes before the rewards added further
  // down.
  if (item.justCoins() && item.coinCount > 0) {
    setActive(descriptionParent, false);
    addRewardRow(coinIcon, std::to_string(item.coinCount));
  } else if (item.justCoins()) {
    // An item of neither coins nor rewards (a durable such as no adverts) is told by its name.
  } else if (BundleDisplayItem* coinRow = coinDisplayItem.get()) {
    coinRow->updateDisplay(coinIcon, std::to_string(item.coinCount));
    if (Transform* parent = coinRow->transform()->parent()) parent->gameObject()->setActive(item.coinCount > 0);
  } else if (item.coinCount > 0) {
    addRewardRow(coinIcon, std::to_string(item.coinCount));
  }

  if (Image* icon = bundleIcon.get()) {
    icon->sprite = PanelStyle::vectorSprite(ShopIcons::iconForItem(item, isBeingDisplayInShop));
    icon->preserveAspect = true;
  }

  if (calloutParent) {
    // Needs both a callout for this kind of shop and a label to write it on; otherwise the whole
    // callout is hidden.
    const bool shown = item.hasCallout(miniShop) && calloutLabel;
    if (shown) calloutLabel->text = localizedCallout();
    setActive(calloutParent, shown);
  }
  // At 0 the next update writes the remaining time at once instead of waiting half a second.
  countdown = 0.0f;

  for (const std::string& reward : item.rewards(false)) addExtraBundleDisplayItems(reward);
  // Comes last because columns, cell size and scale depend on how many rows were added.
  if (gridLayout) updateGridLayout();
}

std::string ShopBundleButton::localizedCallout() const {
  if (theItem == nullptr) return {};
  return LocalizedTextLookup::stringForKey(miniShop ? theItem->calloutLocIdMiniShop : theItem->calloutLocId);
}

void ShopBundleButton::addRewardRow(const std::string& icon, const std::string& amount) {
  if (!bundleDisplayPool_) return;
  BundleDisplayItem* row = bundleDisplayPool_->nextItem();
  if (row == nullptr) return;
  row->updateDisplay(icon, amount);
  // Pooled rows keep their old place among the siblings; moving each to the end makes the grid
  // follow the order in which rows were added.
  row->transform()->setAsLastSibling();
  currentDisplays.emplace_back(row);
}

void ShopBundleButton::addExtraBundleDisplayItems(const std::string& reward) {
  // A reward that has no row form is skipped and takes no cell.
  if (const std::optional<BundleRewardRow> row = BundleRewardRow::forReward(reward)) addRewardRow(row->iconArt, row->amount);
}

// Expects gridLayout to be set, which resetDisplay checks before calling.
void ShopBundleButton::updateGridLayout() {
  GridLayoutGroup* grid = gridLayout.get();
  const bool coinsOnly = theItem != nullptr && theItem->justCoins();
  const BundleGrid shape = BundleGrid::forRows(static_cast<int>(currentDisplays.size()), coinsOnly, standard, medium);
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = shape.columns;
  grid->cellSize = {shape.cellWidth, shape.cellHeight};
  for (const Ref<BundleDisplayItem>& entry : currentDisplays) {
    BundleDisplayItem* row = entry.get();
    if (row == nullptr) continue;
    row->updateFontSize(shape.fontSize);
    row->transform()->setLocalScale({shape.rowScale, shape.rowScale, 1.0f});
  }
  // The grid keeps its cells and shrinks as a whole into the box it stands in.
  RectTransform* rect = grid->gameObject()->getComponent<RectTransform>();
  Transform* holder = grid->transform()->parent();
  const RectTransform* box = holder ? holder->gameObject()->getComponent<RectTransform>() : nullptr;
  if (rect == nullptr || box == nullptr) return;
  // At least one row, so an empty grid still has a height and the division below stays defined.
  const int count = std::max(1, static_cast<int>(currentDisplays.size()));
  // Rounds up: 5 entries in 2 columns give (5 + 2 - 1) / 2 = 3 rows.
  const int rows = (count + shape.columns - 1) / shape.columns;
  const Vector2 size{shape.cellWidth * static_cast<float>(shape.columns), shape.cellHeight * static_cast<float>(rows)};
  rect->sizeDelta = size;
  const Vector2 room = box->sizeDelta;
  // The tighter side decides, and the grid is never enlarged: 400 by 200 in a box of 300 by 200
  // gives 0.75.
  const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
  grid->transform()->setLocalScale({scale, scale, 1.0f});
}

void ShopBundleButton::update() {
  if (!hasCountdown || !calloutLabel) return;
  countdown -= static_cast<float>(Time::deltaTime());
  if (countdown > 0.0f) return;
  countdown = kCalloutRefreshSeconds;
  Text* label = calloutLabel.get();
  // Once the timer has completed a cycle, or when there is none, the item's ordinary callout text
  // takes over.
  if (timer != nullptr && timer->timerDidCompleteCycles == 0) {
    label->text = TimeController::getTimeUntilTimerEndsString(*timer);
  } else {
    label->text = localizedCallout();
  }
}

void ShopBundleButton::buyButtonWasPressed() {
  if (theItem == nullptr) return;
  // Counted at the press: the popup and the map button stay away for the run even if the player
  // then cancels.
  if (theItem->availableInSpecials) {
    if (SpecialOfferController* offers = SpecialOfferController::instance()) offers->specialOfferWasPurchased();
  }
  // The popup may outlive this button, so its answer goes through a reference that is checked
  // again.
  const Ref<ShopBundleButton> self(this);
  AreYouSurePopup::showAreYouSure(
      "store_confirm_purchase", LocalizedTextLookup::stringForKey(theItem->localizationID),
      cost ? cost->text : EconomyController::priceStringForItem(theItem->itemID), std::nullopt,
      [self] {
        if (ShopBundleButton* button = self.get()) button->purchaseWasConfirmed();
      },
      nullptr);
}

void ShopBundleButton::purchaseWasConfirmed() {
  // The item may have changed or gone while the popup was open, so it is tested again and its id
  // is taken at the moment of confirmation.
  if (theItem == nullptr) return;
  itemID = theItem->itemID;
  ShopButton::buyButtonWasPressed();
}

void ShopBundleButton::awardPurchasedItem() {
  EconomyController* catalogue = EconomyController::instance();
  // Looked up by id and not through theItem; an id the catalogue does not know grants nothing,
  // though the menu is still closed for an entry that is no banner.
  const EconomyItem* item = catalogue ? catalogue->economyItemWithID(itemID) : nullptr;
  if (!isBanner) MenuController::popUI();
  if (item != nullptr) item->awardItems(source, nullptr);
}

}  // namespace carom
