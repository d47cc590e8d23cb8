/*
 * Builds the gauge's object tree under the slot and wires its parts into the StarChestDisplay on
 * the root. The two states are sibling groups at the same position, and the display switches
 * between them. The full state, the alert, the flying stars and the input blocker start inactive
 * until the display turns them on.
 */
#include "economy/starchest/StarChestTemplate.h"

#include <string>

#include "economy/starchest/StarChestDisplay.h"
#include "economy/rewards/MoveToPositionTrack.h"
#include "economy/rewards/QuietArt.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/animation/StarPopTrack.h"
#include "ui/panels/ScreenCards.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

// Also the most stars one award can fly, since the display caps a flight at the number of
// animators it was given.
constexpr int kFlyingStars = 3;
constexpr float kFlightSeconds = 0.6f;

}  // namespace

StarChestDisplay* StarChestTemplate::build(Transform* slot) {
  GameObject* root = ScreenCards::group("StarChest", slot, {520, 180}, {0, 0});
  auto* display = root->addComponent<StarChestDisplay>();
  Transform* at = root->transform();
  PanelStyle::art("Plate", at, "ui_card", {520, 180}, {0, 0})->raycastTarget = false;
  Image* chest = quietArt("Chest", at, "chest_star_closed", {160, 150}, {-170, 0});
  // The flying stars land on the chest picture itself, not on the gauge.
  display->starLandingPoint = Ref<Transform>(chest->transform());

  GameObject* needMore = ScreenCards::group("NeedMoreStars", at, {320, 160}, {80, 0});
  display->NeedMoreStarsDisplay = Ref<GameObject>(needMore);
  quietArt("GaugeTrack", needMore->transform(), "ui_bar_track", {300, 56}, {0, 24});
  Image* fill = PanelStyle::art("GaugeFill", needMore->transform(), "screens_bar_fill", {292, 48}, {0, 24});
  fill->raycastTarget = false;
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  // Matches the display's initial previousStarProgress of 0, from which the first update glides.
  fill->setFillAmount(0.0f);
  // One image serves as both gauge and fill, so the display's fill amount and its colour flash act
  // on the same picture.
  display->StarChestSlider = Ref<Image>(fill);
  display->StarChestSliderFill = Ref<Image>(fill);
  Text* count = PanelStyle::label("Count", needMore->transform(), {300, 64}, {0, -40}, 48, PanelStyle::kInk);
  count->fontStyle = kFontBold;
  display->StarChestText = Ref<Text>(count);

  GameObject* hasEnough = ScreenCards::group("HasEnoughStars", at, {320, 160}, {80, 0});
  display->HasEnoughStarsDisplay = Ref<GameObject>(hasEnough);
  Button* collect = PanelStyle::button("CollectButton", hasEnough->transform(), "star_chest_collect", PanelStyle::kGold,
                                       {0, 0});
  ScreenCards::bind(collect, display, &StarChestDisplay::CollectButtonWasPressed);
  auto* full = hasEnough->addComponent<SimpleAnimator>();
  full->duration = 0.4f;
  hasEnough->addComponent<StarPopTrack>()->overshoot = 1.15f;
  display->hasEnoughStarsAnim = Ref<SimpleAnimator>(full);
  hasEnough->setActive(false);
  Image* alert = quietArt("Alert", at, "screens_badge", {64, 64}, {-110, 60});
  // The alert hangs on the root and not in the full group, so hiding that group does not hide it
  // and the display must switch it separately.
  display->hasEnoughStarsAlert = Ref<GameObject>(alert->gameObject());
  alert->gameObject()->setActive(false);

  for (int i = 0; i < kFlyingStars; ++i) {
    Image* star = quietArt("FlyingStar" + std::to_string(i), at, "screens_star", {80, 80}, {-170, 0});
    auto* flight = star->gameObject()->addComponent<SimpleAnimator>();
    flight->duration = kFlightSeconds;
    star->gameObject()->addComponent<MoveToPositionTrack>();
    // The order here is the launch order: the first star earned uses the first animator.
    display->starChestStarAnimators.emplace_back(flight);
    star->gameObject()->setActive(false);
  }
  // Catches taps while stars fly.
  RectTransform* blocker = PanelStyle::fullScreen("InputBlocker", at);
  // Fully transparent, yet its raycastTarget is not switched off as it is for the plate and the
  // fill, so it can take the taps.
  blocker->gameObject()->addComponent<Image>()->color = Rgba{0.0f, 0.0f, 0.0f, 0.0f};
  display->inputBlocker = Ref<GameObject>(blocker->gameObject());
  blocker->gameObject()->setActive(false);
  return display;
}

}  // namespace carom
