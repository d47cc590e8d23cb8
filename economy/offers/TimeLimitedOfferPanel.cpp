/*
 * Sells one scheduled offer. setPanelContext copies the offer and looks up its item,
 * panelWillMoveIn draws the texts, art and reward rows and starts the countdown, panelDidMoveIn
 * starts the pattern's sound, and panelWillMoveOut stops both routines. The sound step reads
 * thePattern, which fillContents sets, so the drawing has to come first. A purchase is confirmed
 * in a popup, goes through the store flow and then awards the item.
 */
#include "economy/offers/TimeLimitedOfferPanel.h"

#include <optional>

#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/EconomyItem.h"
#include "economy/crafting/CraftingRewards.h"
#include "economy/offers/AnimalSoundLoop.h"
#include "economy/offers/OfferNeighbours.h"
#include "economy/offers/SpecialOfferController.h"
#include "economy/shop/BundleRewardRow.h"
#include "economy/shop/ShopIcons.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/core/Transform.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr std::string_view kCraftedPrefix = "crafted:";


void setText(const Ref<Text>& label, const std::string& text) {
  if (Text* target = label.get()) target->text = text;
}

void setArt(const Ref<Image>& image, const std::string& art) {
  if (Image* target = image.get()) {
    target->sprite = PanelStyle::vectorSprite(art);
    target->preserveAspect = true;
  }
}

// The text of a key the current language may lack (an item's upsell line), or empty without one.
std::string textOrEmpty(const std::string& key) {
  const LocalizationController* texts = LocalizationController::instance();
  return texts != nullptr && texts->keyExists(key) ? LocalizedTextLookup::stringForKey(key) : std::string();
}

// The pattern a reward fully crafts, or none.
std::optional<std::string> craftedPattern(std::string_view reward) {
  // The size test also turns away the bare prefix with no id after it. For "crafted:abc" the id is
  // "abc"; if isPattern refuses it, the reward goes on to be treated as an ordinary row.
  if (reward.size() <= kCraftedPrefix.size() || !AsciiCase::equal(reward.substr(0, kCraftedPrefix.size()), kCraftedPrefix))
    return std::nullopt;
  const std::string id(reward.substr(kCraftedPrefix.size()));
  if (!CraftingRewards::current().isPattern(id)) return std::nullopt;
  return id;
}

}  // namespace

TimeLimitedOfferPanel::TimeLimitedOfferPanel() = default;
TimeLimitedOfferPanel::~TimeLimitedOfferPanel() = default;

void TimeLimitedOfferPanel::showTimedOfferToPurchase(const ScheduledIAPOffer& offer) {
  MenuController::showUI(kPanelName, offer);
}

void TimeLimitedOfferPanel::setPanelContext(const std::any& context) {
  const ScheduledIAPOffer* offer = contextAs<ScheduledIAPOffer>(context);
  // A context of another type changes nothing: the earlier offer and item stay, and nothing is
  // marked as viewed.
  if (offer == nullptr) return;
  timedOffer = *offer;
  if (EconomyController* economy = EconomyController::instance()) economy->markTimedOfferViewed(offer->scheduleID);
  SpecialOfferController::specialOfferWasViewed();
  theItem = offer->getIAPItem();
}

void TimeLimitedOfferPanel::panelWillMoveIn() {
  // The pool is built at the first opening that has a template and is kept after that. Each
  // opening resets it before fillContents asks for rows, so those of the last bundle can be used
  // again.
  if (!bundleDisplayPool_ && bundleDisplayTemplate)
    bundleDisplayPool_ = std::make_unique<TypedObjectPool<BundleDisplayItem>>(bundleDisplayTemplate.get(), kInitialRows);
  if (bundleDisplayPool_) bundleDisplayPool_->reset();
  // fillContents only assigns this when it meets a pattern, so without the clear a bundle that has
  // none would keep the pattern of the one shown before.
  thePattern.clear();
  if (theItem == nullptr) {
    KDebug::LogError("[TimeLimitedOfferPanel] opened without an offer item");
    setActive(patternParent, false);
    setActive(coinCountParent, false);
    return;
  }
  const EconomyItem& item = *theItem;
  setText(bundleName, item.formatLocalizedDescription(LocalizedTextLookup::stringForKey(item.localizationID)));
  const std::string upsell = textOrEmpty(item.localizationID + "_upsell");
  setText(bundleUpsell, item.formatLocalizedDescription(upsell));
  // A price tier of 0 has no store price to show, so the label takes a localized text instead.
  setText(bundleCost, item.priceTier != 0 ? EconomyController::priceStringForItem(item.itemID)
                                          : LocalizedTextLookup::stringForKey("earn_coins_ad_offer"));
  setArt(headerImage, ShopIcons::iconForItem(item, true));
  const std::string decoration = ShopIcons::shopDecorationIconForItem(item);
  const bool decorated = !decoration.empty();
  if (decorated) setArt(decorationImage, decoration);
  // Hidden when the item has no decoration, since the image would otherwise still show the art of
  // an earlier offer.
  if (Image* image = decorationImage.get()) image->gameObject()->setActive(decorated);
  fillContents();
  // Stopped first so that moving in twice without moving out can't leave two countdowns running.
  stopRoutine(counting_);
  counting_ = startRoutine(countdown());
}

void TimeLimitedOfferPanel::fillContents() {
  const EconomyItem& item = *theItem;
  setText(coinCountDisplay, std::to_string(item.coinCount));
  setActive(coinCountParent, item.coinCount > 0);
  for (const std::string& reward : item.rewards(false)) {
    // Tested before the format check because a pattern is shown as the ball picture and gets no
    // row. If a bundle holds several, the last one wins.
    if (const std::optional<std::string> pattern = craftedPattern(reward)) {
      thePattern = *pattern;
      continue;
    }
    const std::size_t colon = reward.find(':');
    // Exactly one colon is accepted: "abc:3" passes, while "abc" and "a:b:3" are logged and
    // skipped. The remaining rewards are still shown.
    if (colon == std::string::npos || reward.find(':', colon + 1) != std::string::npos) {
      KDebug::LogError("[TimeLimitedOfferPanel] addBundleDisplayItems() was given an reward string of an invalid "
                       "format: " +
                       reward);
      continue;
    }
    const std::optional<BundleRewardRow> row = BundleRewardRow::forReward(reward);
    // A reward that BundleRewardRow has no row for is left out without a log entry, as are all
    // rows when there is no pool.
    if (!row || !bundleDisplayPool_) continue;
    if (BundleDisplayItem* display = bundleDisplayPool_->nextItem()) {
      display->updateDisplay(row->iconArt, row->amount);
      // Moving each row to the end as it is filled makes the display follow the order of the
      // rewards, whatever order the pool hands its objects out in.
      display->transform()->setAsLastSibling();
    }
  }
  setActive(patternParent, !thePattern.empty());
  if (!thePattern.empty()) setArt(wumbleBallIcon, OfferNeighbours::current().patternArt(thePattern));
}

void TimeLimitedOfferPanel::panelDidMoveIn() {
  // Comes before the pattern check, so a sound left from an earlier showing also stops when this
  // bundle has no pattern.
  stopRoutine(animalSounds_);
  if (thePattern.empty()) return;
  const std::string sound = OfferNeighbours::current().patternSoundType(thePattern);
  if (!sound.empty()) animalSounds_ = startRoutine(animalSoundLoop(sound));
}

Routine TimeLimitedOfferPanel::countdown() {
  const std::string callout =
      theItem != nullptr && theItem->hasCallout(false) ? LocalizedTextLookup::stringForKey(theItem->calloutLocId) : "";
  while (true) {
    // Checked ahead of the first wait, so an offer that has already ended closes the panel without
    // showing a time.
    if (!timedOffer || timedOffer->hasExpired()) {
      if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
      co_return;
    }
    setText(countdownTimerText, callout + " " + timedOffer->getTimeUntilFinishedString());
    co_await waitForSeconds(1.0f);
  }
}

void TimeLimitedOfferPanel::panelWillMoveOut() {
  stopRoutine(counting_);
  stopRoutine(animalSounds_);
}

void TimeLimitedOfferPanel::buyButtonWasPressed() {
  if (theItem == nullptr || theItem->itemID.empty()) return;
  // The confirmation callback can run after this method has returned, so it captures its own copy
  // of the id and doesn't depend on theItem still being the same.
  const std::string itemID = theItem->itemID;
  const std::string price = bundleCost ? bundleCost->text : EconomyController::priceStringForItem(itemID);
  // Asked first, at the price the panel shows, like every purchase.
  AreYouSurePopup::showAreYouSure(
      "store_confirm_purchase", LocalizedTextLookup::stringForKey(theItem->localizationID), price, std::nullopt,
      [itemID] {
        EconomyController::startPurchaseWithWaitUI(
            itemID,
            [](const std::string& bought) {
              // The UI is popped before the award. The item is looked up afresh by the id the
              // store reports, and nothing is awarded if the catalogue doesn't know it.
              MenuController::popUI();
              EconomyController* economy = EconomyController::instance();
              if (const EconomyItem* item = economy ? economy->economyItemWithID(bought) : nullptr)
                item->awardItems("timedOffer", nullptr);
            },
            nullptr);
      },
      nullptr);
}

}  // namespace carom
