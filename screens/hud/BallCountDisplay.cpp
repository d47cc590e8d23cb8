/*
 * Shows the launcher's ball count by comparing it each frame with the last count written, so the
 * label's text is rebuilt only on a change.
 */
#include "screens/hud/BallCountDisplay.h"

#include <string>

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "playfield/balls/BallLauncher.h"
#include "screens/hud/HudDirector.h"
#include "screens/hud/HudNeighbours.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

void BallCountDisplay::onEnable() {
  // Without a selected pattern the recipe's own ball art stays.
  if (Image* icon = ballIcon.get()) {
    if (Sprite pattern = HudNeighbours::current().currentWumbleSVG(); !pattern.empty()) icon->sprite = pattern;
  }
  // Only update() looks the launcher up, so an enable before the first update writes 1.
  const BallLauncher* launcher = characterLauncher_.get();
  write(launcher ? launcher->currentBallCount() : 1);
}

void BallCountDisplay::update() {
  if (!characterLauncher_) characterLauncher_ = Ref<BallLauncher>(HudDirector::launcher());
  const BallLauncher* launcher = characterLauncher_.get();
  const int count = launcher ? launcher->currentBallCount() : 1;
  if (count != lastBallCount) write(count);
}

void BallCountDisplay::write(int count) {
  // Recorded even without a label; otherwise update() would call this again every frame while the
  // count differs from the old one.
  lastBallCount = count;
  if (Text* text = label.get()) text->text = std::to_string(count);
}

void BallCountDisplay::boingPop() {
  if (SimpleAnimator* pop = popper.get()) pop->goForward(nullptr);
}

}  // namespace carom
