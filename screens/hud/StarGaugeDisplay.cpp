/*
 * Maps the score onto a gauge whose stars sit at configured fill amounts. UpdateDisplay only sets
 * targetFill; update eases the gauge toward it and fills each star as the visible fill reaches its
 * mark, so the stars follow the bar and not the score. A missing or zero score, or no current
 * level, resets the gauge and stars at once.
 */
#include "screens/hud/StarGaugeDisplay.h"

#include <algorithm>

#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "screens/hud/FillEaser.h"
#include "screens/hud/HudDirector.h"
#include "screens/hud/HudNeighbours.h"
#include "screens/hud/StarBands.h"
#include "screens/hud/StarGaugeStar.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

void StarGaugeDisplay::start() {
  scoreChanged_ = NotificationServer::instance().subscribe(
      gameObject(), "ScoreCountDidChange",
      NotificationServer::Action([this](const std::any& payload) { UpdateDisplay(payload); }));
  ResetDisplay();
}

void StarGaugeDisplay::onEnable() {
  const LevelMeta* level = HudDirector::level();
  if (level && LevelController::isMainMap(level->mapId)) refreshStarVisibility();
}

// Clamping lets callers ask for the star after the last one and still get the third star's mark.
float StarGaugeDisplay::fillForStars(int starCount) const {
  switch (std::clamp(starCount, 0, 3)) {
    case 0: return start0Alpha;
    case 1: return star1Alpha;
    case 2: return star2Alpha;
    default: return star3Alpha;
  }
}

void StarGaugeDisplay::UpdateDisplay(const std::any& payload) {
  const int* score = payload.has_value() ? NotificationServer::payloadAs<int>(payload, "StarGaugeDisplay") : nullptr;
  const LevelMeta* level = HudDirector::level();
  if (score == nullptr || *score == 0 || level == nullptr) {
    ResetDisplay();
    return;
  }
  refreshStarVisibility();
  const StarBands bands = StarBands::of(*score, HudDirector::starThresholds(*level));
  // Keeps the best count since the last reset, so a falling score does not lower it.
  highestStarReached = std::max(highestStarReached, bands.starsPassed);
  // Interpolates between the marks on either side of the score. If star 1 sat at 0.4 and star 2 at
  // 0.7, one star with half the next band done would give 0.4 + 0.3 * 0.5 = 0.55.
  targetFill = bands.allReached ? fillForStars(3)
                                : fillForStars(bands.starsPassed) +
                                      (fillForStars(bands.starsPassed + 1) - fillForStars(bands.starsPassed)) *
                                          bands.progress;
}

void StarGaugeDisplay::ResetDisplay() {
  targetFill = start0Alpha;
  // Set directly along with the target, so update finds them equal and does not ease the gauge
  // down.
  if (Image* gauge = starGaugeFill.get()) gauge->setFillAmount(start0Alpha);
  highestStarReached = 0;
  previousTrackedStarCount = 0;
  for (const Ref<StarGaugeStar>& star : stars) {
    if (StarGaugeStar* each = star.get()) each->Reset();
  }
}

// Called again on every frame in which the gauge moves past a star's mark, so it has to tolerate
// repeats. Numbers outside 1 to 3 and hidden stars are ignored.
void StarGaugeDisplay::FillStar(int starNumber) {
  if (starNumber < 1 || starNumber > 3) return;
  StarGaugeStar* star = stars[static_cast<std::size_t>(starNumber - 1)].get();
  if (star == nullptr || !star->gameObject()->activeSelf()) return;
  star->FillStar(1);
  // Lets the increment animation run once per star until the next reset; without it, each further
  // frame of easing would start the animation again.
  if (starNumber <= previousTrackedStarCount) return;
  previousTrackedStarCount = starNumber;
  SimpleAnimator* increment = starIncrementAnimator.get();
  if (increment == nullptr) {
    // With no animation to wait for, the tint is restored at once instead of in the callback.
    star->restoreDefaultTint();
    return;
  }
  Ref<StarGaugeStar> filled(star);
  increment->goForward([filled] {
    if (StarGaugeStar* done = filled.get()) done->restoreDefaultTint();
  });
}

void StarGaugeDisplay::update() {
  Image* gauge = starGaugeFill.get();
  if (gauge == nullptr || gauge->fillAmount() == targetFill) return;
  const float fill = FillEaser::step(gauge->fillAmount(), targetFill, minEaseVelocity, maxEaseVelocity, Time::deltaTime());
  gauge->setFillAmount(fill);
  fillReachedStars(fill);
}

// Checks all three marks each time, so a step that crosses two of them fills both stars in
// ascending order.
void StarGaugeDisplay::fillReachedStars(float fill) {
  for (int star = 1; star <= 3; ++star) {
    if (fill >= fillForStars(star)) FillStar(star);
  }
}

void StarGaugeDisplay::refreshStarVisibility() {
  // A level played for a hero star keeps only the third star on the gauge.
  const bool heroStar = HudNeighbours::current().isPlayingForAHeroStar();
  // Indexes 0 and 1 are stars 1 and 2. They are switched back on when no hero star is being played
  // for, which undoes the hiding from an earlier level.
  for (std::size_t i = 0; i < 2; ++i) {
    if (StarGaugeStar* star = stars[i].get()) star->gameObject()->setActive(!heroStar);
  }
}

}  // namespace carom
