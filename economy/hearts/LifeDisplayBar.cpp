/*
 * Draws the heart count and the countdown beside it from LifeController. Notifications and a timed
 * redraw both lead to updateDisplay, which writes the label and passes on to updateLivesDisplay
 * for the picture and the count. A changed count is shown through an animation: the animator if
 * one is assigned, else a short scale pop. A delayed heart loss holds the old count on screen
 * until its animation starts.
 */
#include "economy/hearts/LifeDisplayBar.h"

#include <string>

#include "economy/hearts/LifeController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/PanelMover.h"

namespace carom {
namespace {

// Walks up from the object to the nearest ancestor with a PanelMover, so the error log can name
// the panel the bar sits in.
std::string panelAbove(const GameObject& object) {
  for (const Transform* at = object.transform(); at != nullptr; at = at->parent()) {
    if (at->gameObject()->getComponent<PanelMover>() != nullptr) return at->gameObject()->name();
  }
  return "(no panel)";
}

}  // namespace

void LifeDisplayBar::boot() {
  if (hasBooted_) return;
  // Set before anything else because updateDisplay below calls updateLivesDisplay, which calls
  // boot again; the flag ends that loop.
  hasBooted_ = true;
  heartsChanged_ = NotificationServer::instance().subscribe(
      gameObject(), LifeController::kUpdateNotification, NotificationServer::SimpleAction([this] { updateDisplay(); }));
  // "Full" is a text of the language: a switch rewrites it at once, not at the next heart tick.
  languageChanged_ = NotificationServer::instance().subscribe(
      gameObject(), LocalizationController::kLanguageDidUpdate,
      NotificationServer::SimpleAction([this] { updateDisplay(); }));
  updateDisplay();
  if (!nextLifeLabel || !lifeCountText) {
    KDebug::LogError("[LifeDisplayBar] A label is not assigned on the heart bar of " + panelAbove(*gameObject()));
  }
  // The first real count comes in with the gain animation.
  if (Text* count = lifeCountText.get()) count->text.clear();
}

void LifeDisplayBar::updateDisplay() {
  LifeController* hearts = LifeController::instance();
  if (hearts == nullptr || !hearts->hasBooted()) return;
  if (Text* label = nextLifeLabel.get()) {
    if (hearts->hasInfiniteLives()) {
      label->text = hearts->infiniteTimerInMinutesAndSeconds();
    } else if (storedLifeCount_ < hearts->maxLives()) {
      label->text = hearts->nextLifeInMinutesAndSeconds();
    } else {
      label->text = LocalizedTextLookup::stringForKey("life_full");
    }
  }
  updateLivesDisplay(0);
}

void LifeDisplayBar::updateLivesDisplay(int lifeDisplayOffset) {
  LifeController* hearts = LifeController::instance();
  if (hearts == nullptr) return;
  boot();
  const bool infinite = hearts->hasInfiniteLives();
  bool visibilityChanged = false;
  if (Text* count = lifeCountText.get()) {
    // True when the count is about to appear or disappear: its active state equals infinite
    // exactly when setActive below will change it.
    visibilityChanged = count->gameObject()->activeSelf() == infinite;
    count->gameObject()->setActive(!infinite);
  }
  // A scene without the controller's pictures keeps the bar's own.
  const Sprite& icon = infinite ? hearts->infiniteLivesIcon : hearts->regularLivesIcon;
  if (Image* heart = heartDisplay.get(); heart != nullptr && !icon.empty()) heart->sprite = icon;
  // The stored count and its text stay as they are during infinite hearts or a pending loss
  // animation.
  if (infinite || isWaitingOnLifeLostAnimation_) return;
  // The extra heart is counted in with the others: 3 hearts, the extra one and an offset of 0 show
  // 4.
  storedLifeCount_ = lifeDisplayOffset + hearts->livesLeft() + hearts->extraLife();
  const Text* count = lifeCountText.get();
  if (visibilityChanged || (count != nullptr && count->text != std::to_string(storedLifeCount_))) animateCountChange();
}

void LifeDisplayBar::animateCountChange() {
  // An assigned animator takes over completely, and one that is inactive is simply left alone. The
  // new number is not written here in that case but by triggerAnimationUpdateCount.
  if (Animator* animator = heartAnimator.get()) {
    if (animator->gameObject()->activeInHierarchy()) {
      animator->crossFadeInFixedTime(isHeartAnimationALoss_ ? kLoseHeartState : kGainHeartState, 0.05f);
    }
    return;
  }
  triggerAnimationUpdateCount();
  AnimationHelper::lerpMe(this, kPopSeconds, [this](float t) {
    // Eases out, fast at first and slow at the end: at t = 0.5 the value is 0.75, so three
    // quarters of the way from kPopScale back to 1 is already done.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    setHeartScale(kPopScale + (1.0f - kPopScale) * eased);
  });
  KDebug::Log("[LifeDisplayBar] Lifebar Heart Animator is null on object " + gameObject()->name());
}

void LifeDisplayBar::triggerAnimationUpdateCount() {
  if (Text* count = lifeCountText.get()) count->text = std::to_string(storedLifeCount_);
  // The loss flag holds for one count change; the next one plays as a gain unless animateHeartLoss
  // sets it again.
  isHeartAnimationALoss_ = false;
}

void LifeDisplayBar::animateHeartLoss(float delay) {
  isWaitingOnLifeLostAnimation_ = true;
  AnimationHelper::playAfterDelay(this, delay, [this] {
    PlayfieldSound::current().playSoundEvent("UI_Character_Cry_Wumble");
    // Both flags must be set before the update: a wait still in force would make it return early,
    // and the loss flag picks the losing animation.
    isWaitingOnLifeLostAnimation_ = false;
    isHeartAnimationALoss_ = true;
    updateLivesDisplay(0);
  });
}

void LifeDisplayBar::update() {
  if (!hasBooted_) return;
  countdown_ -= Time::deltaTime();
  if (countdown_ > 0.0f) return;
  countdown_ = kRedrawSeconds;
  updateDisplay();
}

void LifeDisplayBar::onDisable() {
  // Stopping the routines can cut off a pending loss or a pop halfway, so the wait flag and the
  // scale are put back by hand. Otherwise the bar could come back with a frozen count or an odd
  // heart size.
  stopAllRoutines();
  isWaitingOnLifeLostAnimation_ = false;
  setHeartScale(1.0f);
}

void LifeDisplayBar::setHeartScale(float scale) {
  if (Image* heart = heartDisplay.get()) heart->transform()->setLocalScale({scale, scale, 1.0f});
}

}  // namespace carom
