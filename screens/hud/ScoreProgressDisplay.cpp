/*
 * Turns each score into stars passed and progress within the next star's band, then moves the bar
 * to the matching height. starCount remembers which stars were celebrated, and previousProgress
 * remembers where the next slide begins. A missing or zero score, or no current level, goes
 * through Reset, which clears both.
 */
#include "screens/hud/ScoreProgressDisplay.h"

#include <algorithm>
#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "screens/hud/HudDirector.h"
#include "screens/hud/StarBands.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/audio/SoundController.h"

namespace carom {

void ScoreProgressDisplay::start() {
  scoreChanged_ = NotificationServer::instance().subscribe(
      gameObject(), "ScoreCountDidChange",
      NotificationServer::Action([this](const std::any& payload) { updateDisplay(payload); }));
}

void ScoreProgressDisplay::Reset() {
  const LevelMeta* level = HudDirector::level();
  const int stars = level ? LevelController::maxStarsForLevel(*level)
                          : EnvironmentController::instance().intForKey("max stars per level", 0);
  // Drawn before the fields are cleared, because the slide starts from the old previousProgress;
  // clearing that first would leave it no distance to cover.
  draw(0, stars, 0.0f);
  starCount = 0;
  previousProgress = 0.0f;
}

void ScoreProgressDisplay::updateDisplay(const std::any& payload) {
  const int* score = payload.has_value() ? NotificationServer::payloadAs<int>(payload, "ScoreProgressDisplay") : nullptr;
  const LevelMeta* level = HudDirector::level();
  if (score == nullptr || *score == 0 || level == nullptr) {
    Reset();
    return;
  }
  const std::vector<int> thresholds = HudDirector::starThresholds(*level);
  const StarBands bands = StarBands::of(*score, thresholds);
  // A score that jumps from no stars to two celebrates star 1 and then star 2, each with its own
  // sound. If the score later drops, starCount stays, so regaining a star is not celebrated again.
  for (int star = starCount + 1; star <= bands.starsPassed; ++star) {
    starCount = star;
    if (SimpleAnimator* celebration = starAnimator.get()) celebration->goForward(nullptr);
    SoundController::playSoundEvent("UI_LevelProgress_Star" + std::to_string(star));
  }
  draw(bands.starsPassed, static_cast<int>(thresholds.size()), bands.progress);
}

// With yStart 0 and yEnd 100, a progress of 0.25 gives 25; progress outside 0 to 1 is held at the
// nearer end.
float ScoreProgressDisplay::heightAt(float progress) const {
  return yStart + (yEnd - yStart) * std::clamp(progress, 0.0f, 1.0f);
}

void ScoreProgressDisplay::draw(int stars, int starsPerLevel, float progress) {
  if (Text* text = label.get()) text->text = std::to_string(stars);
  RectTransform* bar = fillBar.get();
  // The earlier slide has to stop first, or it would keep moving the bar against the new
  // placement.
  if (move_) stopRoutine(*move_);
  move_.reset();
  if (bar == nullptr) {
    previousProgress = progress;
    return;
  }
  const float from = heightAt(previousProgress);
  const float to = heightAt(progress);
  const auto placeAt = [bar](float y) { bar->setAnchoredPosition({bar->anchoredPosition().x, y}); };
  previousProgress = progress;
  // With every star passed there is no further band to slide through, so the bar is placed at its
  // height at once.
  if (stars == starsPerLevel) {
    placeAt(to);
    return;
  }
  Ref<RectTransform> target(bar);
  move_ = AnimationHelper::lerpMe(this, timer, AnimationHelper::sharedCurve(AnimationCurveType::easeInEaseOut),
                                  [target, from, to](float t) {
                                    // Checked on each step because the bar may go away during the
                                    // slide; only its height changes, and x is kept.
                                    if (RectTransform* moving = target.get())
                                      moving->setAnchoredPosition({moving->anchoredPosition().x, from + (to - from) * t});
                                  });
}

}  // namespace carom
