/*
 * Places a card for a given track time by turning the time into progress, easing it with the
 * shared curve and blending between the hidden and the shown position.
 */
#include "ui/panels/PanelSlideTrack.h"

#include "engine/scheduling/AnimationCurveType.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/scheduling/SharedCurves.h"
#include "platform/core/Objects.h"
#include "platform/files/Files.h"

namespace carom {
namespace {

// The scene's shared curve, or the authored one when the scene has no frame scheduler.
AnimationCurve moveInCurve() {
  if (const AnimationHelper* helper = findObjectOfType<AnimationHelper>()) {
    return helper->curveWithType(AnimationCurveType::UIPanelMoveIn);
  }
  static const SharedCurves::Curves authored =
      SharedCurves::read(Files::contentFolder() / "curves" / "shared-curves.json");
  return authored[static_cast<std::size_t>(AnimationCurveType::UIPanelMoveIn)];
}

}  // namespace

void PanelSlideTrack::moveToTime(float time) {
  RectTransform* rect = target.get();
  if (!rect) return;
  // A track of no length counts as finished, so the card goes to the curve's end instead of
  // dividing by zero.
  const float progress = duration > 0.0f ? time / duration : 1.0f;
  if (!curve_) curve_ = moveInCurve();
  const float eased = curve_->evaluate(progress);
  // Not clamped, so the curve may overshoot: with the default positions an eased value of 1.1 puts
  // y at 192, above the resting place.
  rect->setAnchoredPosition({AnimationHelper::lerpNoClamp(hiddenPosition.x, shownPosition.x, eased),
                             AnimationHelper::lerpNoClamp(hiddenPosition.y, shownPosition.y, eased)});
}

}  // namespace carom
