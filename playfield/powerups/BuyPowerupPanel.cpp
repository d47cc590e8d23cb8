/*
 * Offers one powerup or boost, either free or for coins, and hands it over. The static show
 * methods pack the item into a Context and open a panel by name; setPanelContext unpacks it into
 * the item, price and count that the buttons use later. Claiming grants at once, while buying
 * takes the coins first and, when that fails, opens the shop and tries again on return. The
 * caller's completion is held back until the panel has moved out.
 */
#include "playfield/powerups/BuyPowerupPanel.h"

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/PowerupController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelMover.h"

namespace carom {
namespace {

void setText(const Ref<Text>& label, std::string text) {
  if (Text* target = label.get()) target->text = std::move(text);
}

// Without a director no coins are held, so only a free item counts as affordable.
int coinsHeld() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  return director ? director->coinCount() : 0;
}

}  // namespace

void BuyPowerupPanel::showFreeItemPanel(std::string_view itemID, std::string_view source, int amount,
                                        Action completion) {
  PowerupController* controller = PowerupController::instance();
  if (itemID.empty() || controller == nullptr) {
    KDebug::LogError("[BuyPowerupPanel] showFreePowerupPanel() was called with a null PowerupMeta");
    return;
  }
  // The amount given here later replaces the item's own count per purchase, and the free flag sets
  // its price to 0.
  Context context{.completion = std::move(completion), .free = true, .amount = amount, .source = std::string(source)};
  if (controller->isPowerup(itemID)) {
    context.powerup = controller->getPowerup(itemID);
  } else if (PowerupController::isBoost(itemID)) {
    context.boost = controller->boostWithType(BoostMeta::fastParseBoostType(itemID, BoostType::none));
  }
  MenuController::showUI(kClaimPanelName, std::move(context));
}

void BuyPowerupPanel::showBuyItemPanel(std::string_view itemID) {
  PowerupController* controller = PowerupController::instance();
  if (controller == nullptr) return;
  if (controller->isPowerup(itemID)) {
    showBuyPowerupPanel(controller->getPowerup(itemID));
  } else if (PowerupController::isBoost(itemID)) {
    showBuyBoostPanel(BoostMeta::fastParseBoostType(itemID, BoostType::none));
  }
}

void BuyPowerupPanel::showBuyPowerupPanel(PowerupMeta* definition) {
  if (definition == nullptr) {
    KDebug::LogError("[BuyPowerupPanel] showBuyPowerupPanel() was called with a null PowerupMeta");
    return;
  }
  MenuController::showUI(kBuyPanelName, Context{.powerup = definition});
}

void BuyPowerupPanel::showBuyBoostPanel(BoostType type) {
  if (type == BoostType::none) {
    KDebug::LogError("[BuyPowerupPanel] showBuyBoostPanel() was called without a boost type");
    return;
  }
  const PowerupController* controller = PowerupController::instance();
  MenuController::showUI(kBuyPanelName, Context{.boost = controller ? controller->boostWithType(type) : nullptr});
}

void BuyPowerupPanel::setPanelContext(const std::any& context) {
  const Context* offer = contextAs<Context>(context);
  if (offer == nullptr) return;
  // Both are cleared first so that at most one is set, which grant relies on when it picks what to
  // award.
  thePowerup = nullptr;
  theBoost = nullptr;
  if (offer->powerup) {
    thePowerup = offer->powerup;
    showItem(thePowerup->nameLocId, thePowerup->descriptionLocId, thePowerup->buttonSvg,
             thePowerup->powerupCountPerPurchase, thePowerup->coinCost);
    setText(panelTitleText, LocalizedTextLookup::stringForKey("menu_claim_powerup_title"));
  } else if (offer->boost) {
    theBoost = offer->boost;
    showItem(theBoost->nameLocId, theBoost->descriptionLocId, theBoost->buttonSvg, theBoost->powerupCountPerPurchase,
             theBoost->coinCost);
    setText(panelTitleText, LocalizedTextLookup::stringForKey("menu_claim_boost_title"));
  } else {
    KDebug::LogError("[BuyPowerupPanel] The context names no powerup or boost; nothing can be bought");
  }
  complete = offer->completion;
  // The free price and the given amount must come after showItem, which sets both from the
  // definition: an item sold as 3 for 50 but given free with amount 1 ends up as 1 for 0.
  if (offer->free) coinCost = 0;
  if (offer->amount) {
    count = *offer->amount;
    setText(powerupCountText, "x" + std::to_string(count));
  }
  source = offer->source;
  // Drops a retry left over from an earlier offer, which would otherwise buy this one.
  returnFromShopAction = nullptr;
}

// Fills the labels and also sets coinCost and count, the values the purchase really uses.
void BuyPowerupPanel::showItem(const std::string& nameKey, const std::string& descriptionKey, const Sprite* icon,
                               int perPurchase, int price) {
  setText(powerupNameText, LocalizedTextLookup::stringForKey(nameKey));
  setText(powerupDescriptionText, LocalizedTextLookup::stringForKey(descriptionKey));
  setIcon(icon);
  setText(powerupCountText, "x" + std::to_string(perPurchase));
  setText(powerupCostText, std::to_string(price));
  coinCost = price;
  count = perPurchase;
}

void BuyPowerupPanel::setIcon(const Sprite* icon) {
  Image* image = powerupIconImage.get();
  if (image == nullptr) return;
  // Without its picture the item shows no stand-in shape.
  image->gameObject()->setActive(icon != nullptr);
  if (icon) image->sprite = *icon;
}

void BuyPowerupPanel::panelWillMoveIn() {
  if (coinCost == 0) CloseButton::show(false);
  // Looked up once and kept for later showings.
  if (!actualBuyButton) {
    if (GameObject* holder = buyButton.get()) actualBuyButton = Ref<Button>(holder->getComponentInChildren<Button>(true));
  }
  if (Button* button = actualBuyButton.get()) {
    // With purchases enabled the button stays pressable even when coins are short, since a failed
    // buy leads to the shop. With 30 coins and a price of 50 it is pressable only then.
    button->interactable =
        coinsHeld() >= coinCost || EnvironmentController::instance().boolForKey("enable iaps", false);
  }
  // The close button is shared, so a handler set for another panel must not run from this one.
  if (CloseButton* close = CloseButton::instance()) close->closeButtonHandler = nullptr;
}

// Grants without touching the wallet; paying belongs to tryBuyPowerup alone.
void BuyPowerupPanel::claimButtonWasPressed() {
  MenuController::popUI();
  grant();
  completeOnceMovedOut();
}

void BuyPowerupPanel::buyButtonWasPressed() {
  if (tryBuyPowerup()) return;
  MenuController::showUI("MiniShopPanel");
  const Ref<BuyPowerupPanel> self(this);
  // Set after the shop is shown, because panelWillMoveOut clears it and would wipe an earlier one
  // if showing the shop moves this panel out. The retry calls tryBuyPowerup directly, so a second
  // failure does not open the shop again.
  returnFromShopAction = [self] {
    if (BuyPowerupPanel* panel = self.get()) panel->tryBuyPowerup();
  };
}

bool BuyPowerupPanel::tryBuyPowerup() {
  if (count != 0) {
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    // Payment comes before the pop and the grant: when the wallet refuses, the panel stays and
    // nothing is awarded.
    if (director == nullptr || !director->wallet().useCoins(coinCost)) return false;
  }
  MenuController::popUI();
  grant();
  completeOnceMovedOut();
  return true;
}

// While the panel slides out its backdrop still takes presses, so what the completion starts (the
// next throw) would lose the player's first drag to it.
void BuyPowerupPanel::completeOnceMovedOut() {
  pendingCompletion_ = complete;
  complete = nullptr;
  const PanelMover* mover = gameObject()->getComponent<PanelMover>();
  // With no mover, or one that is not sliding out, the completion is run here rather than left
  // waiting for a move.
  if (mover == nullptr || mover->panelState() != PanelMoverState::movingOffscreen) panelDidMoveOut();
}

void BuyPowerupPanel::panelDidMoveOut() {
  // Taken out and cleared before it runs, so it runs once and may itself open this panel again. A
  // move alone does not promise to empty the source, hence the explicit null.
  const Action completion = std::move(pendingCompletion_);
  pendingCompletion_ = nullptr;
  if (completion) completion();
}

void BuyPowerupPanel::grant() {
  PowerupController* controller = PowerupController::instance();
  if (controller == nullptr) {
    KDebug::LogError("[BuyPowerupPanel] No powerup controller; nothing is granted");
    return;
  }
  if (thePowerup != nullptr) {
    // The price is passed along with the source for the award; coins were already taken by then,
    // and a free item passes 0.
    controller->awardPowerup(thePowerup, count, source, coinCost);
  } else if (theBoost != nullptr) {
    controller->awardBoost(theBoost, count, source, coinCost);
  }
}

// Finishes the purchase on the way back from the shop. The action is cleared before the call, so
// each visit to the shop gives one retry.
void BuyPowerupPanel::panelWillReShow() {
  if (!returnFromShopAction) return;
  const Action retry = std::move(returnFromShopAction);
  returnFromShopAction = nullptr;
  retry();
}

// Once the panel leaves, a later showing must not buy by itself.
void BuyPowerupPanel::panelWillMoveOut() { returnFromShopAction = nullptr; }

// Swaps the item under an open offer while count, price, source and completion stay: an offer of 3
// for 0 then grants 3 of the new item. An id that names neither a powerup nor a boost changes
// nothing.
void BuyPowerupPanel::forceItemChange(std::string_view itemID) {
  PowerupController* controller = PowerupController::instance();
  if (controller == nullptr) return;
  if (controller->isPowerup(itemID)) {
    thePowerup = controller->getPowerup(itemID);
    theBoost = nullptr;
    setText(powerupNameText, LocalizedTextLookup::stringForKey(thePowerup->nameLocId));
    setText(powerupDescriptionText, LocalizedTextLookup::stringForKey(thePowerup->descriptionLocId));
    setIcon(thePowerup->buttonSvg);
  } else if (BoostMeta* boost = controller->boostWithID(itemID)) {
    theBoost = boost;
    thePowerup = nullptr;
    setText(powerupNameText, LocalizedTextLookup::stringForKey(boost->nameLocId));
    setText(powerupDescriptionText, LocalizedTextLookup::stringForKey(boost->descriptionLocId));
    setIcon(boost->buttonSvg);
  }
}

}  // namespace carom
