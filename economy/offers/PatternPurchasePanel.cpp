/*
 * Runs the two ball-pattern offer panels, one while the offer's timer runs and one after it has
 * ended. Both get the configured item from offerItem, carry it to the panel in a
 * PatternOfferContext, and fill labels and picture in panelWillMoveIn before sounds and delayed
 * buttons start in panelDidMoveIn. That order matters, since the sound depends on the pattern that
 * fillBundle finds. Buying takes the same path from either panel, through confirmAndBuy. While the
 * offer runs, SpecialOfferController is asked once a second whether it is over.
 */
#include "economy/offers/PatternPurchasePanel.h"

#include <fmt/format.h>

#include "economy/catalogue/EconomyController.h"
#include "economy/catalogue/EconomyItem.h"
#include "economy/offers/AnimalSoundLoop.h"
#include "economy/offers/OfferNeighbours.h"
#include "economy/offers/OfferPattern.h"
#include "economy/offers/SpecialOfferController.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/text/StringExtensions.h"
#include "platform/device/Preferences.h"
#include "ui/dialogs/AreYouSurePopup.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// SpecialOfferController.cpp sets this same key when the timed offer ends while still for sale, so
// the two strings must stay equal.
constexpr const char* kLastChanceKey = "wumbleOfferLastChanceNeedsToBeShown";
// The confirm text of a pattern's last chance: this prefix and the pattern's name key.
constexpr std::string_view kLastChancePrefix = "last_chance_";

void setText(const Ref<Text>& label, const std::string& text) {
  if (Text* target = label.get()) target->text = text;
}

// The catalogue item of the ball-pattern offer when it is one; otherwise none, logged by `panel`.
const EconomyItem* offerItem(const char* panel) {
  const std::string id = EnvironmentController::instance().stringForKey("early wumble ball iap offer");
  const EconomyController* economy = EconomyController::instance();
  // An empty id is not looked up; it ends in the log below, like an unknown id or an item of
  // another kind.
  const EconomyItem* item = economy != nullptr && !id.empty() ? economy->economyItemWithID(id) : nullptr;
  if (item == nullptr || !item->isWumbleSpecialOfferPattern) {
    KDebug::LogError(std::string("[") + panel + "] attempted to open pattern purchase panel with a non-pattern item: [" +
                     id + "]");
    return nullptr;
  }
  return item;
}

// Fills name and coins, finds the pattern and shows its picture; logs a bundle without one.
std::optional<std::string> fillBundle(const EconomyItem& item, const Ref<Text>& name, const Ref<Text>& coins,
                                      const Ref<Image>& icon) {
  setText(name, item.formatLocalizedDescription(LocalizedTextLookup::stringForKey(item.localizationID)));
  setText(coins, std::to_string(item.coinCount));
  std::optional<std::string> pattern = findOfferPattern(item);
  // Name and coins are already set here, so a bundle without a pattern still shows them and only
  // its picture is left as it was.
  if (!pattern) {
    std::string rewards;
    // The separator goes before each reward but the first, so rewards a and b read "a, b".
    for (const std::string& reward : item.rewards(false)) rewards += (rewards.empty() ? "" : ", ") + reward;
    KDebug::LogError(fmt::format("[PatternPurchasePanel] rewards [{0}] for item [{1}] had no assigned pattern!", rewards,
                                 item.itemID));
    return pattern;
  }
  if (Image* image = icon.get()) {
    image->sprite = PanelStyle::vectorSprite(OfferNeighbours::current().patternArt(*pattern));
    image->preserveAspect = true;
  }
  return pattern;
}

// The pattern's sound type, empty without a pattern or a sound.
std::string animalSound(const std::optional<std::string>& pattern) {
  return pattern ? OfferNeighbours::current().patternSoundType(*pattern) : std::string();
}

// Asks at the shown price, then buys behind the please-wait panel; a success closes the panel and
// reveals the bundle.
void confirmAndBuy(const EconomyItem* item, const Ref<Text>& cost) {
  if (item == nullptr || item->itemID.empty()) return;
  const std::string itemID = item->itemID;
  // The price asked is the one on the label, so the player confirms what the panel shows; without
  // a label it is fetched by item id.
  AreYouSurePopup::showAreYouSure(
      "store_confirm_purchase", LocalizedTextLookup::stringForKey(item->localizationID),
      cost ? cost->text : EconomyController::priceStringForItem(itemID), std::nullopt,
      [itemID] {
        // The callbacks can run after this function has returned, so they hold a copy of the id
        // instead of the item pointer, and the bought item is looked up again in the catalogue.
        EconomyController::startPurchaseWithWaitUI(
            itemID,
            [](const std::string& bought) {
              // The offer panel is popped before the award; popping afterwards could take away the
              // reveal instead.
              MenuController::popUI();
              EconomyController* economy = EconomyController::instance();
              if (const EconomyItem* boughtItem = economy ? economy->economyItemWithID(bought) : nullptr)
                boughtItem->awardItems("specialOffer", nullptr);
            },
            nullptr);
      },
      nullptr);
}

}  // namespace

void PatternPurchasePanel::showPatternToPurchase(bool isFirstTime) {
  if (const EconomyItem* item = offerItem("PatternPurchasePanel"))
    MenuController::showUI(kPanelName, PatternOfferContext{item, isFirstTime});
}

void PatternPurchasePanel::awake() {
  addMessageHandler("maybeLaterButtonWasPressed", &PatternPurchasePanel::maybeLaterButtonWasPressed);
}

// A context of another type changes nothing, so the fields keep their earlier values.
void PatternPurchasePanel::setPanelContext(const std::any& context) {
  if (const PatternOfferContext* offer = contextAs<PatternOfferContext>(context)) {
    theItem = offer->item;
    isFirstTime = offer->isFirstTime;
  }
}

void PatternPurchasePanel::panelWillMoveIn() {
  setText(maybeLaterLabel, LocalizedTextLookup::stringForKey("local_notifications_ask_later"));
  if (theItem != nullptr) {
    thePattern = fillBundle(*theItem, bundleName, coinCountDisplay, wumbleBallIcon);
    setText(bundleCost, EconomyController::priceStringForItem(theItem->itemID));
  }
  // An earlier countdown is stopped first, so two never run side by side when the panel moves in
  // again.
  stopRoutine(counting_);
  counting_ = startRoutine(countdown());
  if (SimpleAnimator* later = maybeLaterButtonAnimator.get()) later->moveToFront();
  // Hidden during every move-in; panelDidMoveIn switches it on for a first showing only.
  if (GameObject* later = maybeLaterOption.get()) later->setActive(false);
  // A first showing takes no press on the background and gets no close button in panelDidMoveIn,
  // which leaves buying or putting off as the choices on screen.
  if (Button* background = backgroundButton.get()) background->interactable = !isFirstTime;
}

void PatternPurchasePanel::panelDidMoveIn() {
  CloseButton::show(!isFirstTime);
  stopRoutine(animalSounds_);
  if (const std::string sound = animalSound(thePattern); !sound.empty())
    animalSounds_ = startRoutine(animalSoundLoop(sound));
  if (isFirstTime) {
    if (GameObject* later = maybeLaterOption.get()) later->setActive(true);
    startRoutine(maybeLaterIn());
  }
}

Routine PatternPurchasePanel::maybeLaterIn() {
  co_await waitForSeconds(delayBeforeMoveInStart);
  if (SimpleAnimator* later = maybeLaterButtonAnimator.get()) later->goForward(nullptr);
}

// Each round checks the offer, writes the time and waits a second. The check does more than
// answer: on its first call after the timer completes, isShowingSpecialWumbleBallOffer also marks
// the offer finished and may ask for the last-chance panel. A missing controller or an event on
// the map closes the panel in the same way.
Routine PatternPurchasePanel::countdown() {
  while (true) {
    SpecialOfferController* offers = SpecialOfferController::instance();
    if (offers == nullptr || !offers->isShowingSpecialWumbleBallOffer()) {
      if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
      co_return;
    }
    setText(countdownTimerText, offers->getTimeLeftForSpecialWumbleOffer(isFirstTime));
    co_await waitForSeconds(1.0f);
  }
}

// A countdown left running would press the shared close button when the offer ends, although this
// panel has already gone.
void PatternPurchasePanel::panelWillMoveOut() {
  stopRoutine(counting_);
  stopRoutine(animalSounds_);
}

void PatternPurchasePanel::buyButtonWasPressed() { confirmAndBuy(theItem, bundleCost); }

void PatternPurchasePanel::maybeLaterButtonWasPressed() { MenuController::popUI(); }

void PatternLastChancePanel::showPatternLastChance() {
  // Deleted before the item is tested, so a request whose item cannot be shown does not come back.
  Preferences::device().deleteKey(kLastChanceKey);
  if (const EconomyItem* item = offerItem("PatternLastChancePanel"))
    MenuController::showUI(kPanelName, PatternOfferContext{item, false});
}

void PatternLastChancePanel::awake() {
  addMessageHandler("confirmOfferGoneButtonWasPressed", &PatternLastChancePanel::confirmOfferGoneButtonWasPressed);
}

void PatternLastChancePanel::setPanelContext(const std::any& context) {
  if (const PatternOfferContext* offer = contextAs<PatternOfferContext>(context)) theItem = offer->item;
}

void PatternLastChancePanel::panelWillMoveIn() {
  if (theItem != nullptr) {
    thePattern = fillBundle(*theItem, bundleName, coinCountDisplay, wumbleBallIcon);
    setText(bundleCost, EconomyController::priceStringForItem(theItem->itemID));
  }
  // Without a pattern there is no name to tell: the lines stay empty.
  const std::string nameKey = thePattern ? OfferNeighbours::current().patternNameKey(*thePattern) : std::string();
  std::string upsell;
  std::string confirm;
  if (!nameKey.empty()) {
    upsell = LocalizedTextLookup::stringForKey("pattern_bundle_finalchance");
    StringExtensions::ReplaceAll(upsell, "<1>", LocalizedTextLookup::stringForKey(nameKey));
    confirm = LocalizedTextLookup::stringForKey(std::string(kLastChancePrefix) + nameKey);
  }
  // Both labels are written even when the text is empty, so nothing from an earlier showing stays
  // on them.
  setText(upsellText, upsell);
  setText(confirmButtonText, confirm);
  // Puts the buttons at their starting place; buttonsIn sends them forward buttonMoveDelay seconds
  // after the panel has arrived, 2 by default.
  if (SimpleAnimator* buttons = buttonAnimator.get()) buttons->moveToFront();
}

void PatternLastChancePanel::panelDidMoveIn() {
  stopRoutine(animalSounds_);
  if (const std::string sound = animalSound(thePattern); !sound.empty())
    animalSounds_ = startRoutine(animalSoundLoop(sound));
  startRoutine(buttonsIn());
}

Routine PatternLastChancePanel::buttonsIn() {
  co_await waitForSeconds(buttonMoveDelay);
  if (SimpleAnimator* buttons = buttonAnimator.get()) buttons->goForward(nullptr);
}

void PatternLastChancePanel::panelWillMoveOut() { stopRoutine(animalSounds_); }

void PatternLastChancePanel::buyButtonWasPressed() { confirmAndBuy(theItem, bundleCost); }

// Nothing is recorded here, because showPatternLastChance cleared the request before the panel
// opened.
void PatternLastChancePanel::confirmOfferGoneButtonWasPressed() {
  if (CloseButton* close = CloseButton::instance()) close->closeButtonWasPressed();
}

}  // namespace carom
