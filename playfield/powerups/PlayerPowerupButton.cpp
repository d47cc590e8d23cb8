/*
 * Drives one powerup button in the playfield: it shows the stock or a plus icon, uses the powerup
 * when pressed, and offers it for sale when none is held. boot binds the button to its powerup and
 * its notifications and has to succeed before the display or a press has any effect. A loadout
 * change refreshes the display, and a hiding notice starts or stops the pulse. After an offer, a
 * stored action tries the powerup once more when the button is next shown.
 */
#include "playfield/powerups/PlayerPowerupButton.h"

#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "playfield/powerups/PowerupController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/movers/BoingPopper.h"
#include "ui/movers/Pulsate.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kLoadoutCountDidChange = "LoadoutCountDidChange";
constexpr const char* kIsHiding = "IsHiding";
constexpr float kGivenPopDelay = 0.5f;
constexpr float kGivenPopScale = 1.5f;
constexpr float kGivenPopTime = 0.35f;


}  // namespace

void PlayerPowerupButton::awake() {
  addMessageHandler(kUpdateDisplayForHighlight, &PlayerPowerupButton::updateDisplayForHighlight);
}

void PlayerPowerupButton::onDestroy() {
  // The press is disconnected from the button it was connected to, which is remembered apart from
  // myButton in case that reference has been changed.
  if (Button* button = connectedButton_.get()) button->onClick().disconnect(pressConnection_);
}

bool PlayerPowerupButton::boot() {
  // Later calls return at once, so the press and the notifications are hooked up a single time. A
  // failed boot leaves the flag unset, and the next call tries again.
  if (didBoot) return true;
  PowerupController* controller = PowerupController::instance();
  if (controller == nullptr || powerupId.empty()) {
    myPowerup_ = nullptr;
    return false;
  }
  myPowerup_ = controller->getPowerup(powerupId);
  if (myPowerup_ == nullptr) return false;
  didBoot = true;
  if (Image* image = icon.get(); image && myPowerup_->buttonSvg) image->sprite = *myPowerup_->buttonSvg;
  if (Text* locked = lockedText.get())
    locked->text = LocalizedTextLookup::format("powerup_unlocks_at_level", std::to_string(myPowerup_->levelUnlocked));
  // References that are already set are kept; the missing ones are looked up on this object and
  // its children.
  if (!countLabel) countLabel = Ref<Text>(getComponentInChildren<Text>(true));
  if (!pulser) pulser = Ref<Pulsate>(getComponentInChildren<Pulsate>(true));
  if (!myButton) myButton = Ref<Button>(gameObject()->getComponent<Button>());
  if (Button* button = myButton.get()) {
    const Ref<PlayerPowerupButton> self(this);
    pressConnection_ = button->onClick().connect([self] {
      if (PlayerPowerupButton* pressed = self.get()) pressed->powerupButtonWasPressed();
    });
    connectedButton_ = myButton;
  }
  NotificationServer& server = NotificationServer::instance();
  observers_.clear();
  observers_.push_back(server.subscribe(gameObject(), kLoadoutCountDidChange,
                                        NotificationServer::SimpleAction([this] { updateDisplay(); })));
  observers_.push_back(
      server.subscribe(gameObject(), kIsHiding, NotificationServer::Action([this](const std::any& payload) {
                         // A payload that is not a bool gives null here and is ignored.
                         if (const bool* hiding = NotificationServer::payloadAs<bool>(payload, "[PlayerPowerupButton]"))
                           characterIsHiding(*hiding);
                       })));
  return true;
}

void PlayerPowerupButton::updateDisplay() {
  if (myPowerup_ == nullptr) return;
  const bool unlocked = myPowerup_->IsUnlocked();
  setActive(unlockedDetails, unlocked);
  setActive(lockedDetails, !unlocked);
  const int stock = myPowerup_->currentCount;
  // The icon pops when the stock has grown since the last display: going from 2 to 3 pops, from 3
  // to 2 does not. A negative last count means there is nothing to compare with, so no pop
  // follows.
  if (lastItemCount >= 0 && stock > lastItemCount) popIconLater();
  lastItemCount = stock;
  // An empty stock swaps the count for the plus icon. A button without a plus icon goes on and
  // shows "x0".
  if (plusIcon && stock == 0) {
    setActive(plusIcon, true);
    if (Text* label = countLabel.get()) label->gameObject()->setActive(false);
    return;
  }
  setActive(plusIcon, false);
  if (Text* label = countLabel.get()) {
    label->gameObject()->setActive(true);
    label->text = "x" + std::to_string(stock);
  }
}

void PlayerPowerupButton::popIconLater() {
  // The delayed call holds its own reference to the image, so a missing image skips the pop while
  // the sound still plays.
  const Ref<Image> popped = icon;
  AnimationHelper::playAfterDelay(this, kGivenPopDelay, [popped] {
    if (Image* image = popped.get()) BoingPopper::boingPop(image->transform(), kGivenPopScale, kGivenPopTime);
    PlayfieldSound::current().playSoundEvent("UI_BoostPowerup_Given");
  });
}

void PlayerPowerupButton::show(bool visible) {
  gameObject()->setActive(visible);
  if (!visible) return;
  // Harmless when already booted; otherwise this is another chance to bind if the controller was
  // not there earlier.
  boot();
  updateDisplay();
  if (Pulsate* pulse = pulser.get()) pulse->stopAnimation();
  if (returnFromShopAction) {
    // The action is moved into a local and the member cleared before the call, so it runs once and
    // stays intact whatever the call does to the member. The explicit null is needed because a
    // moved-from function has no specified content.
    const std::function<void()> action = std::move(returnFromShopAction);
    returnFromShopAction = nullptr;
    action();
  }
}

void PlayerPowerupButton::panelWillMoveIn() {
  boot();
  updateDisplay();
}

// Leaving the screen drops the pending retry, so it cannot fire at some later, unrelated showing.
void PlayerPowerupButton::panelWillMoveOut() { returnFromShopAction = nullptr; }

void PlayerPowerupButton::updateDisplayForHighlight() {
  // Matters only for a button that has not booted yet. If booting fails again there is no powerup,
  // and enableButton(true) then leaves the button off.
  if (didBoot) return;
  boot();
  enableButton(true);
  updateDisplay();
}

void PlayerPowerupButton::enableButton(bool doEnable) {
  // This can be called before boot has found the button, so it looks it up itself.
  if (!myButton) myButton = Ref<Button>(gameObject()->getComponent<Button>());
  Button* button = myButton.get();
  if (button == nullptr) return;
  const PowerupController* controller = PowerupController::instance();
  // Asking to enable is not enough: the powerup must also be bound, unlocked and allowed by the
  // controller, otherwise the button goes off.
  button->interactable = doEnable && myPowerup_ != nullptr && controller != nullptr && myPowerup_->IsUnlocked() &&
                         controller->isPowerupAllowed(myPowerup_);
}

void PlayerPowerupButton::powerupButtonWasPressed() {
  MenuController::hideButtonMask();
  tryActivatePowerup(false);
}

// Tries to use the powerup first and falls back to selling it. A press passes false; the retry
// after the shop passes true, which stops the buy panel from opening again when the player came
// back without buying.
void PlayerPowerupButton::tryActivatePowerup(bool isReturningFromShop) {
  PowerupController* controller = PowerupController::instance();
  if (controller == nullptr || myPowerup_ == nullptr || !controller->canActivatePowerups()) return;
  if (controller->usePowerup(myPowerup_, false)) {
    GameScreens::current().bottomButtonWasPressed();
    return;
  }
  // A held powerup that may not be used now is not sold again.
  if (isReturningFromShop || controller->hasPowerupToUse(myPowerup_)) return;
  BuyPowerupPanel::showBuyPowerupPanel(myPowerup_);
  const Ref<PlayerPowerupButton> self(this);
  // show runs this when the button is made visible again, so a powerup just bought is used without
  // a second press.
  returnFromShopAction = [self] {
    if (PlayerPowerupButton* button = self.get()) button->tryActivatePowerup(true);
  };
}

void PlayerPowerupButton::characterIsHiding(bool hiding) {
  Pulsate* pulse = pulser.get();
  // Without a pulser the notice has no visible effect.
  if (pulse == nullptr) return;
  if (hiding) {
    pulse->startAnimation();
  } else {
    pulse->stopAnimation();
  }
}

}  // namespace carom
