/*
 * Shows one calendar item, either a free gift or a paid offer, and handles the press that claims
 * or buys it. updateDisplay keeps the item in theItem, picks the label, icon and reward lists by
 * its kind, and showEntries fills the prepared entry slots. A press works from the stored item: a
 * gift is completed and revealed at once, an offer only when the purchase reports success.
 */
#include "meta/calendar/CalendarOfferDisplay.h"

#include <algorithm>

#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/EconomyItem.h"
#include "economy/rewards/ChestReveal.h"
#include "economy/shop/ShopIcons.h"
#include "engine/logging/KDebug.h"
#include "meta/events/CalendarEventItemMeta.h"
#include "meta/events/EventCalendars.h"
#include "meta/events/EventsController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "services/analytics/WumbleAnalyticsController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {


void countEvent(const char* event) {
  if (WumbleAnalyticsController* analytics = WumbleAnalyticsController::instance())
    analytics->logNonCriticalEvent(event);
}

void clearCloseHandler() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
}

// The picture and amount of one reward string; false for a form the display cannot show.
bool entryLook(const std::string& reward, std::string& art, std::string& amount) {
  const std::size_t colon = reward.find(':');
  // Exactly one colon is accepted. "coins:50" gives ui_coin with "50", "sticker:fox" gives
  // sticker_fox without an amount, and "bomb:3" gives screens_powerup_bomb with "x3". Both "coins"
  // and "a:b:c" are logged and refused.
  if (colon == std::string::npos || reward.find(':', colon + 1) != std::string::npos) {
    KDebug::LogError(
        "[CalendarOfferDisplay] addBundleDisplayItems() was given an reward string of an invalid format: " + reward);
    return false;
  }
  const std::string kind = reward.substr(0, colon);
  const std::string value = reward.substr(colon + 1);
  if (kind == "coins") {
    art = "ui_coin";
    amount = value;
  } else if (kind == "sticker") {
    art = "sticker_" + value;
    amount.clear();
  } else if (kind == "bomb" || kind == "freeze" || kind == "mallet" || kind == "shuffler") {
    art = "screens_powerup_" + kind;
    amount = "x" + value;
  } else {
    // An unlisted kind still shows, as a gift picture with its count.
    art = "calendar_gift";
    amount = "x" + value;
  }
  return true;
}

}  // namespace

void CalendarOfferDisplay::setInactive() { setActiveState(false, false); }

void CalendarOfferDisplay::setActiveState(bool active, bool completed) {
  gameObject()->setActive(active);
  if (Button* button = getOfferButton.get()) button->gameObject()->setActive(active && !completed);
  setActive(completionTick, active && completed);
  // Dropping the item also disarms the button, since the press handler returns when there is none.
  if (!active) theItem.reset();
}

void CalendarOfferDisplay::updateDisplay(std::shared_ptr<CalendarEventItemMeta> item, bool completed) {
  theItem = std::move(item);
  // Hidden before the kind is checked, so the early return below does not leave the frame of a
  // previous offer visible.
  setActive(extraItemGroupFrame, false);
  // A null item counts as unknown and so ends in the inactive state.
  const CalendarEventItemType kind = theItem ? theItem->eventItemType : CalendarEventItemType::unknown;
  if (kind != CalendarEventItemType::freeGift && kind != CalendarEventItemType::iapOffer) {
    setInactive();
    return;
  }
  setActiveState(true, completed);
  std::vector<std::string> main;
  std::vector<std::string> extra;
  std::string label;
  std::string icon = "calendar_gift";
  if (kind == CalendarEventItemType::freeGift) {
    label = LocalizedTextLookup::stringForKey("menu_claim_free_gift");
    main = theItem->rewards();
  } else {
    // A paid offer has two sources: the economy item supplies the price, icon and main rewards,
    // and the calendar item adds the extras. If the economy item is not found, the label stays
    // empty and the gift icon remains.
    const EconomyController* economy = EconomyController::instance();
    const EconomyItem* offer = economy ? economy->economyItemWithID(theItem->itemTypeId) : nullptr;
    if (offer) {
      label = EconomyController::priceStringForItem(theItem->itemTypeId);
      main = offer->rewards(true);
      icon = ShopIcons::iconForItem(*offer, true);
    }
    extra = theItem->rewards();
  }
  if (Text* text = buttonLabel.get()) text->text = label;
  if (Image* image = offerIcon.get()) image->sprite = PanelStyle::vectorSprite(icon);
  showEntries(mainEntries, main);
  showEntries(extraEntries, extra);
  setActive(extraItemGroupFrame, !extra.empty());
}

void CalendarOfferDisplay::showEntries(std::vector<Entry>& entries, const std::vector<std::string>& rewards) {
  std::size_t used = 0;
  for (const std::string& reward : rewards) {
    // Rewards beyond the number of slots are not drawn.
    if (used >= entries.size()) break;
    std::string art;
    std::string amount;
    if (!entryLook(reward, art, amount)) continue;
    // The slot index advances only for rewards that can be shown, so a refused one leaves no gap.
    // With three slots and "coins:50", "bad", "bomb:2", the first two are filled and the third is
    // hidden below.
    Entry& entry = entries[used++];
    if (Image* image = entry.icon.get()) image->sprite = PanelStyle::vectorSprite(art);
    if (Text* text = entry.amount.get()) text->text = amount;
    setActive(entry.root, true);
  }
  for (; used < entries.size(); ++used) setActive(entries[used].root, false);
}

void CalendarOfferDisplay::getTodayOfferButtonWasPressed() {
  if (!theItem) return;
  // The local copy keeps the item alive even if theItem is reset or replaced while the calls below
  // run.
  const std::shared_ptr<CalendarEventItemMeta> item = theItem;
  EventsController* events = EventsController::ifPresent();
  if (item->eventItemType == CalendarEventItemType::freeGift) {
    countEvent("CALENDAR_FREE_GIFT_OPENED");
    clearCloseHandler();
    if (events) events->calendars().calendarItemCompleted(*item);
    ChestReveal::current().showChestOpen(item->rewards(), "calendar_freegift", BoxType::standard, nullptr);
    return;
  }
  if (item->itemTypeId.empty()) return;
  clearCloseHandler();
  EconomyController::startPurchaseWithWaitUI(
      item->itemTypeId,
      [item](const std::string&) {
        // The success callback holds the item and not this display, so it does not depend on the
        // display still existing when the purchase ends. The controllers are fetched anew for the
        // same reason.
        countEvent("CALENDAR_OFFER_PURCHASED");
        std::vector<std::string> rewards;
        const EconomyController* economy = EconomyController::instance();
        if (const EconomyItem* offer = economy ? economy->economyItemWithID(item->itemTypeId) : nullptr)
          rewards = offer->rewards(true);
        // The reveal lists the offer's own rewards first and the calendar extras after them;
        // without an economy item only the extras are shown.
        rewards.insert(rewards.end(), item->rewards().begin(), item->rewards().end());
        ChestReveal::current().showChestOpen(rewards, "calendarOffer", BoxType::standard, nullptr);
        if (EventsController* owner = EventsController::ifPresent()) owner->calendars().calendarItemCompleted(*item);
      },
      [](const std::string&) {});
}

}  // namespace carom
