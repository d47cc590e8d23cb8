#include "meta/events/ThreeStageProgressBar.h"

#include <utility>

#include "meta/events/EventsController.h"
#include "platform/canvas/Image.h"

namespace carom {

void ThreeStageProgressBar::updateDisplay(bool animate, std::optional<std::string_view> eventID, Action complete) {
  completion = std::move(complete);
  forceDisplayToIndex(EventsController::threeStageProgress(eventID), animate);
}

float ThreeStageProgressBar::fillForIndex(int index) const {
  if (index >= 3) return 1.0f;
  if (index == 2) return stage2Fill;
  if (index == 1) return stage1Fill;
  return 0.0f;
}

void ThreeStageProgressBar::forceDisplayToIndex(int index, bool animate) {
  setFill(fillForIndex(index));
  // The segment to play next is marked (held, not pulsing) before a first stage and after a new
  // fill; a bar merely redrawn at its progress marks nothing.
  const bool marked = index <= 0 || (animate && index < 3);
  setBlink(marked ? fillForIndex(index + 1) : 0.0f);
  if (animate && index > 0 && completion) completion();
}

void ThreeStageProgressBar::removeCurrentProgressFill(Action done) {
  setFill(0.0f);
  setBlink(stage1Fill);
  if (done) done();
}

void ThreeStageProgressBar::resetDisplay() {
  setFill(0.0f);
  setBlink(0.0f);
}

float ThreeStageProgressBar::fill() const {
  const Image* bar = fillBar.get();
  return bar ? bar->fillAmount() : 0.0f;
}

float ThreeStageProgressBar::blink() const {
  const Image* bar = blinkyBar.get();
  return bar ? bar->fillAmount() : 0.0f;
}

void ThreeStageProgressBar::setFill(float amount) {
  if (Image* bar = fillBar.get()) bar->setFillAmount(amount);
}

void ThreeStageProgressBar::setBlink(float amount) {
  if (Image* bar = blinkyBar.get()) bar->setFillAmount(amount);
}

}  // namespace carom
