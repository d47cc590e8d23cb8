/*
 * Mirrors the platform sign-in state on a button and turns a press into either the achievements
 * screen or a sign-in attempt. The state is read only when refresh runs, and the sign-in callback
 * does not call it.
 */
#include "economy/achievements/AchievementNativeUIButton.h"

#include "economy/achievements/AchievementPlatform.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/device/RuntimePlatform.h"

namespace carom {

void AchievementNativeUIButton::refresh() {
  const bool signedIn = AchievementPlatform::current().userIsAuthenticated();
  Button* button = TheButton.get();
  if (button != nullptr) button->interactable = signedIn;
  Image* icon = ButtonIcon.get();
  if (icon == nullptr) return;
  if (button != nullptr) icon->color = signedIn ? button->colors.normalColor : button->colors.disabledColor;
  // Platforms other than the iPhone get AndroidIcon; an empty sprite leaves the current picture in
  // place.
  const Sprite& art = currentPlatform() == RuntimePlatform::IPhonePlayer ? IosIcon : AndroidIcon;
  if (!art.empty()) icon->sprite = art;
}

void AchievementNativeUIButton::OnButtonClick() {
  AchievementPlatform& platform = AchievementPlatform::current();
  if (platform.userIsAuthenticated()) {
    platform.showAchievementsUI();
  } else {
    platform.authenticate([](bool) {});
  }
}

}  // namespace carom
