/*
 * Shows objective progress by reading the counts from the director whenever a notification
 * arrives. updateDisplay writes the labels and sets targetFill, and update then eases both fill
 * images toward it frame by frame. A separate routine blends the bar's colours while the warning
 * holds, and it depends on the base colours having been captured first. Disabling clears the
 * subscriptions and puts those colours back.
 */
#include "screens/hud/ObjectiveDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/notifications/NotificationServer.h"
#include "engine/text/StringExtensions.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "screens/continue/ObjectiveFill.h"
#include "screens/hud/FillEaser.h"
#include "screens/hud/HudDirector.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/audio/SoundController.h"

namespace carom {
namespace {

// A target closer to zero than this makes the bar jump to it instead of easing.
constexpr float kNearlyNothing = 0.0001f;

}  // namespace

void ObjectiveDisplay::onEnable() {
  if (SimpleAnimator* bump = objectiveAnimator.get()) bump->stopAndMoveToFront();
  captureBaseColors();
  updateDisplay();
  NotificationServer& server = NotificationServer::instance();
  observers_.push_back(server.subscribe(gameObject(), "ObjectiveCurrentCountChanged",
                                        NotificationServer::SimpleAction([this] { ObjectiveCurrentCountChanged(); })));
  observers_.push_back(server.subscribe(gameObject(), "BlockWasDestroyed",
                                        NotificationServer::SimpleAction([this] { updateDisplay(); })));
  observers_.push_back(
      server.subscribe(gameObject(), "LowBlocksStateUpdated",
                       NotificationServer::Action([this](const std::any& payload) { checkToFlashBillBar(payload); })));
}

// Takes effect once per component: a later capture could pick up a colour that the warning had
// already blended.
void ObjectiveDisplay::captureBaseColors() {
  // Once the bar is there: a recipe sets its references after adding the display.
  if (boostrapped_ || !fillBar) return;
  fillBaseColor_ = fillBar->color;
  if (Image* child = fillBarChild.get()) fillChildBaseColor_ = child->color;
  boostrapped_ = true;
}

void ObjectiveDisplay::onDisable() {
  observers_.clear();
  resetFillBarColors();
}

void ObjectiveDisplay::update() {
  const Image* bar = fillBar.get();
  if (bar == nullptr || bar->fillAmount() == targetFill) return;
  setFill(FillEaser::step(bar->fillAmount(), targetFill, minEaseVelocity, maxEaseVelocity, Time::deltaTime()));
}

std::optional<int> ObjectiveDisplay::cappedCount() const {
  const PlaytimeOverseer* director = HudDirector::director();
  if (director == nullptr || director->currentLevel() == nullptr) return std::nullopt;
  return std::min(director->objectiveCurrentCount(), director->objectiveTotalCount());
}

void ObjectiveDisplay::updateDisplay() {
  const PlaytimeOverseer* director = HudDirector::director();
  const LevelMeta* level = director ? director->currentLevel() : nullptr;
  const int mode = level ? static_cast<int>(level->objectiveMode) : 0;
  for (std::size_t i = 0; i < objectiveIcons.size(); ++i) {
    if (GameObject* icon = objectiveIcons[i].get()) icon->setActive(static_cast<int>(i) == mode);
  }
  if (level == nullptr) {
    if (Text* text = label.get()) text->text.clear();
    return;
  }
  const int total = director->objectiveTotalCount();
  // An overshoot reads as complete: with the default format, 15 of 12 shows as "12/12" and 3 of 12
  // as "3/12".
  const int current = std::min(director->objectiveCurrentCount(), total);
  std::string shown = labelFormat;
  StringExtensions::ReplaceAll(shown, "{0}", std::to_string(current));
  StringExtensions::ReplaceAll(shown, "{1}", std::to_string(total));
  if (Text* text = label.get()) text->text = shown;
  if (Text* text = completionLabel.get()) text->text = shown;
  // A level whose total is nothing would otherwise fill from a division by zero.
  targetFill = ObjectiveFill::of(current, total, director->hasObjectiveBeenCompleted());
  if (std::abs(targetFill) < kNearlyNothing) forceFillBarToFillAmount();
}

void ObjectiveDisplay::ObjectiveCurrentCountChanged() {
  const PlaytimeOverseer* director = HudDirector::director();
  // A value here also proves that the director is not null, which the comparison below relies on.
  if (const std::optional<int> current = cappedCount(); current && *current > 0) {
    // The bump is kept for counts short of the total; the sound also plays when the total is
    // reached.
    if (*current < director->objectiveTotalCount()) {
      if (SimpleAnimator* bump = objectiveAnimator.get()) bump->goForward(nullptr);
    }
    SoundController::playSoundEvent("UI_ObjectiveCount_Updated");
  }
  updateDisplay();
}

void ObjectiveDisplay::checkToFlashBillBar(const std::any& payload) {
  const bool* low = NotificationServer::payloadAs<bool>(payload, "ObjectiveDisplay");
  if (targetFill >= warningThreshold && low != nullptr && *low) {
    // Needed before the loop starts, since the loop blends from the captured colours. A loop that
    // is already running is left alone, so its cycle does not restart.
    captureBaseColors();
    if (!warningRoutine_) warningRoutine_ = startRoutine(warningLoop());
    return;
  }
  resetFillBarColors();
}

// Has no exit of its own and repeats until resetFillBarColors stops it. With a loop time of 1
// second, 0.25 seconds into the cycle evaluates the curve at 0.25; a curve value of 0.25 puts the
// bar a quarter of the way to the warning colour.
Routine ObjectiveDisplay::warningLoop() {
  float timer = 0.0f;
  // The lower bound keeps the division below from meeting a zero loop time.
  const float loop = std::max(warningLoopTime, 0.01f);
  for (;;) {
    if (timer >= loop) timer = 0.0f;
    timer += Time::deltaTime();
    const float blend = warningColorChange.evaluate(timer / loop);
    if (Image* bar = fillBar.get()) bar->color = Rgba::lerp(fillBaseColor_, warningColor, blend);
    if (Image* child = fillBarChild.get()) child->color = Rgba::lerp(fillChildBaseColor_, warningColorChild, blend);
    co_await nextFrame();
  }
}

void ObjectiveDisplay::resetFillBarColors() {
  // Stopped before the colours are restored, or the loop would tint the bar again when it next
  // resumed.
  if (warningRoutine_) stopRoutine(*warningRoutine_);
  warningRoutine_.reset();
  // Without a capture the stored base colours were never read from the images, so they must not be
  // painted on.
  if (!boostrapped_) return;
  if (Image* bar = fillBar.get()) bar->color = fillBaseColor_;
  if (Image* child = fillBarChild.get()) child->color = fillChildBaseColor_;
}

// The callback runs at once when there is no animator, so a caller waiting for it still continues.
void ObjectiveDisplay::playObjectiveCompleteAnimation(std::function<void()> complete) {
  SoundController::playSoundEvent("UI_ObjectiveCount_LevelSuccess");
  SimpleAnimator* animator = completionAnimator.get();
  if (animator == nullptr) {
    if (complete) complete();
    return;
  }
  Ref<SimpleAnimator> self(animator);
  animator->goForward([self, complete = std::move(complete)] {
    // Looked up again through the Ref, since the animator may be gone by the time the callback
    // runs.
    if (SimpleAnimator* finished = self.get()) finished->stopAndMoveToFront();
    if (complete) complete();
  });
}

void ObjectiveDisplay::resetCompletionAnimator() {
  if (SimpleAnimator* animator = completionAnimator.get()) animator->stopAndMoveToFront();
}

void ObjectiveDisplay::forceFillBarToFillAmount() { setFill(targetFill); }

void ObjectiveDisplay::setFill(float fill) {
  if (Image* bar = fillBar.get()) bar->setFillAmount(fill);
  if (Image* child = fillBarChild.get()) child->setFillAmount(fill);
}

}  // namespace carom
