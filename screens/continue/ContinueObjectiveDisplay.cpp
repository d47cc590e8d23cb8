/*
 * Turns the director's objective counts into the label text and a fill fraction. updateDisplay
 * only stores the fraction; forceFillBarToFillAmount must follow it for the bar to change.
 */
#include "screens/continue/ContinueObjectiveDisplay.h"

#include <string>

#include "playfield/director/PlaytimeOverseer.h"
#include "screens/continue/ObjectiveFill.h"

namespace carom {

void ContinueObjectiveDisplay::updateDisplay() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // Without a director both counts are 0 and the objective counts as unmet, giving "0/0" and an
  // empty fill.
  const int current = director ? director->objectiveCurrentCount() : 0;
  const int total = director ? director->objectiveTotalCount() : 0;
  fillAmount = ObjectiveFill::of(current, total, director != nullptr && director->hasObjectiveBeenCompleted());
  if (Text* label = countLabel.get()) label->text = std::to_string(current) + "/" + std::to_string(total);
}

void ContinueObjectiveDisplay::forceFillBarToFillAmount() {
  if (Image* bar = fillBar.get()) bar->setFillAmount(fillAmount);
}

std::string ContinueObjectiveDisplay::labelText() const {
  const Text* label = countLabel.get();
  return label ? label->text : std::string();
}

}  // namespace carom
