/*
 * Runs one advert from its context to an answer: the context fills the panel and starts the
 * countdown, each update takes unscaled time off it, and a press, the timeout or the panel's
 * removal ends it. A set ended_ marks an advert still waiting for its answer, and emptying it is
 * what stops a second one.
 */
#include "services/adverts/LocalAdvertPanel.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"

namespace carom {

void LocalAdvertPanel::present(const LocalAdvert& advert, std::function<void(LocalAdvertEnd)> ended) {
  MenuController::showUI(kPanelName, Context{.advert = advert, .ended = std::move(ended)});
}

void LocalAdvertPanel::setPanelContext(const std::any& context) {
  const Context* given = contextAs<Context>(context);
  if (given == nullptr) return;
  advert_ = given->advert;
  ended_ = given->ended;
  secondsLeft_ = advert_.seconds;
  if (GameObject* badge = rewardedBadge.get()) badge->setActive(advert_.rewarded);
  showCountdown();
}

void LocalAdvertPanel::update() {
  if (!ended_) return;
  secondsLeft_ -= Time::unscaledDeltaTime();
  if (secondsLeft_ <= 0.0f) {
    finish(LocalAdvertEnd::Watched);
    return;
  }
  showCountdown();
}

void LocalAdvertPanel::showCountdown() {
  Text* label = countdown.get();
  if (label == nullptr) return;
  // Rounds up so that 0 appears only when the time has run out: 4.2 seconds left shows 5, 0.3
  // shows 1, and a negative rest shows 0.
  const std::string seconds = std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft_, 0.0f))));
  label->text = LocalizedTextLookup::format(advert_.rewarded ? "advert_reward_in" : "advert_closes_in", seconds);
}

void LocalAdvertPanel::closeWasPressed() {
  finish(secondsLeft_ <= 0.0f ? LocalAdvertEnd::Watched : LocalAdvertEnd::ClosedEarly);
}

void LocalAdvertPanel::contentWasPressed() {
  if (!advert_.rewarded) finish(LocalAdvertEnd::Clicked);
}

void LocalAdvertPanel::panelWillMoveOut() {
  // Taken away by something else (the stack cleared): the advert was closed.
  if (ended_) std::exchange(ended_, nullptr)(LocalAdvertEnd::ClosedEarly);
}

void LocalAdvertPanel::finish(LocalAdvertEnd end) {
  if (!ended_) return;
  // The callback is taken out before the panel is hidden, so panelWillMoveOut finds ended_ empty
  // and cannot add a ClosedEarly answer.
  const std::function<void(LocalAdvertEnd)> ended = std::exchange(ended_, nullptr);
  MenuController::hideUI(kPanelName);
  ended(end);
}

}  // namespace carom
