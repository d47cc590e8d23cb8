/*
 * Writes an event's remaining time to a label about once a second; start must come first, then the
 * owner's update calls drive it.
 */
#include "meta/events/ThreeStageCountdown.h"

#include <utility>

#include "meta/events/TimedEventMeta.h"
#include "platform/canvas/Text.h"
#include "platform/core/Time.h"

namespace carom {

void ThreeStageCountdown::start(std::shared_ptr<TimedEventMeta> event, Ref<Text> label) {
  event_ = std::move(event);
  label_ = std::move(label);
  running_ = true;
  step();
}

void ThreeStageCountdown::update() {
  if (running_ && Time::time() >= nextStep_) step();
}

void ThreeStageCountdown::step() {
  // Set before the checks, so a missing label or an ended event also waits a second for the next
  // try: a step at 10.0 sets 11.0.
  nextStep_ = Time::time() + 1.0;
  Text* label = label_.get();
  if (label == nullptr || !event_ || !event_->isEventAvailableToPlay()) return;
  label->text = event_->timeTillEndString();
}

}  // namespace carom
