/*
 * Shows one world's row: refreshing it picks either the progress view or the completed view, and
 * the row height follows that choice. bootstrap hands over the world and runs the first refresh;
 * later refreshes compare the star count and the completed state with those remembered from the
 * refresh before, so gains are animated and the claim button pops only on a change. Level buttons
 * are borrowed from a pool by a routine in loadInButtons and given back in unloadButtons. Pressing
 * the claim button claims the prize and opens the chest reveal.
 */
#include "meta/heroes/HeroesJourneyWorldFrame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/rewards/ChestReveal.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/WorldMeta.h"
#include "meta/heroes/HeroesJourneyController.h"
#include "meta/heroes/HeroesJourneyLevelButton.h"
#include "meta/heroes/HeroesJourneyPanel.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "ui/controls/BasicFillImageRectangle.h"
#include "ui/movers/BoingPopper.h"

namespace carom {
namespace {

std::string fraction(int earned, int total) { return std::to_string(earned) + "/" + std::to_string(total); }

}  // namespace

void HeroesJourneyWorldFrame::bootstrap(std::shared_ptr<WorldMeta> world) {
  theWorld = std::move(world);
  bootstrapped = true;
  updateDisplay();
}

// Without a world or a level controller the answer is false, so the row falls back to the progress
// view.
bool HeroesJourneyWorldFrame::isWorldCompleted() const {
  LevelController* levels = LevelController::instance();
  return theWorld && levels && levels->hasAllStarsInWorld(theWorld.get());
}

void HeroesJourneyWorldFrame::updateDisplay() {
  if (!theWorld) return;
  if (Text* name = worldNameLabel.get()) name->text = theWorld->localizedTitle();
  for (HeroesJourneyLevelButton* button : currentButtons) button->updateDisplay(false);
  // The total is derived from the level count: 10 levels at the default of 3 stars give 30.
  const int starTotal = theWorld->totalLevels() * EnvironmentController::instance().intForKey("max stars per level", 3);
  const bool completed = isWorldCompleted();
  setActive(progressDisplayParent, !completed);
  setActive(worldButtons, !completed);
  setActive(progressCompleteParent, completed);
  updateLayout(completed);
  if (completed) {
    const HeroesJourneyController* journey = HeroesJourneyController::instance();
    // Without a journey controller the prize counts as unclaimed, so the claim button is visible,
    // though claimButtonWasPressed then does nothing.
    const bool claimed = journey && journey->hasClaimedPrize(*theWorld);
    if (Text* label = completionLabel.get()) {
      label->text = fraction(starTotal, starTotal);
      // The full count and the claim button exclude each other: the label appears once the prize
      // is claimed, the button until then.
      label->gameObject()->setActive(claimed);
    }
    setActive(claimButton, !claimed);
    // The flag starts false, so the first refresh of a world that is already complete counts as a
    // change too. Later refreshes stay quiet until the world has been seen incomplete again.
    if (!wasWorldCompletedPrevious) {
      // The row can be gone or hidden when the delay ends, so the callback holds a Ref and looks
      // everything up again. A claimed prize has its button inactive, which also ends the callback
      // without a pop or sound.
      AnimationHelper::playAfterDelay(this, 0.75f, [self = Ref<HeroesJourneyWorldFrame>(this)] {
        HeroesJourneyWorldFrame* frame = self.get();
        Button* claim = frame ? frame->claimButton.get() : nullptr;
        if (claim == nullptr || !claim->gameObject()->activeInHierarchy()) return;
        BoingPopper::boingPop(claim->transform(), 1.1f, 0.5f);
        PlayfieldSound::current().playSoundEvent("UI_StarChest_Full");
      });
    }
  } else {
    updateProgressFill(starTotal);
  }
  wasWorldCompletedPrevious = completed;
}

void HeroesJourneyWorldFrame::updateLayout(bool isCompleted) {
  LayoutElement* layout = frameLayout.get();
  if (layout == nullptr || !theWorld) return;
  if (isCompleted) {
    layout->preferredHeight = worldCompletedHeight;
    return;
  }
  const int levelCount = theWorld->totalLevels();
  // Heights are configured per exact level count, with no nearest match. A count without an entry
  // is logged and the row keeps the height it had.
  const auto size = std::find_if(frameSizeConfigs.begin(), frameSizeConfigs.end(),
                                 [levelCount](const WorldFrameSizeConfig& c) { return c.levelCount == levelCount; });
  if (size == frameSizeConfigs.end()) {
    KDebug::LogError(std::string(kLog) + "could not find a matching configured frame size for world with level count " +
                     std::to_string(levelCount));
    return;
  }
  layout->preferredHeight = size->frameHeight;
}

// Writes label and bar together so they agree: 12 of 30 reads "12/30" and fills 0.4. A total of
// zero gives an empty bar instead of a division by zero, and the clamp holds the fill within 0 to
// 1.
void HeroesJourneyWorldFrame::showProgress(int earned, int total) {
  if (Text* label = starProgressLabel.get()) label->text = fraction(earned, total);
  if (BasicFillImageRectangle* bar = starProgressSlider.get())
    bar->setFillValue(total > 0 ? std::clamp(static_cast<float>(earned) / static_cast<float>(total), 0.0f, 1.0f)
                                : 0.0f);
}

// Shows the stars of an incomplete world, animating from the remembered count to the new one over
// two seconds. The first call takes the current count as the remembered one, so stars won earlier
// appear at once and without sounds.
void HeroesJourneyWorldFrame::updateProgressFill(int starTotal) {
  LevelController* levels = LevelController::instance();
  const float earned = levels ? static_cast<float>(levels->starsEarnedInWorld(theWorld.get())) : 0.0f;
  if (isFirstProgressUpdate) {
    isFirstProgressUpdate = false;
    starsEarnedPrevious = earned;
  }
  // This exit also keeps gained from being zero in the division that follows.
  if (earned == starsEarnedPrevious) {
    showProgress(static_cast<int>(earned), starTotal);
    return;
  }
  const float gained = earned - starsEarnedPrevious;
  // The two seconds are shared evenly between the stars. Going from 4 to 7 gives a step of about
  // 0.67, with sounds at about 0.67, 1.33 and 2 seconds. If the count fell, the step stays
  // positive but the loop runs zero times, so the bar moves back silently.
  const float step = 2.0f / std::abs(gained);
  for (int i = 0; i < static_cast<int>(std::floor(gained)); ++i) {
    // The clamp limits the suffix to 1 through 3: five new stars play 1, 1, 2, 3, 3.
    const std::string sound = "UI_LevelProgress_Star" + std::to_string(std::clamp(i, 1, 3));
    AnimationHelper::playAfterDelay(this, static_cast<float>(i + 1) * step,
                                    [self = Ref<HeroesJourneyWorldFrame>(this), sound, step] {
                                      HeroesJourneyWorldFrame* frame = self.get();
                                      if (frame == nullptr) return;
                                      PlayfieldSound::current().playSoundEvent(sound);
                                      if (BasicFillImageRectangle* bar = frame->starProgressSlider.get())
                                        BoingPopper::boingPop(bar->transform(), 1.125f, 0.75f * step);
                                    });
  }
  const float from = starsEarnedPrevious;
  const Ref<HeroesJourneyWorldFrame> self(this);
  // Flooring the interpolated value makes the label and bar advance in whole stars. The second
  // callback sets the exact final count, so the end does not depend on the last interpolated
  // value.
  AnimationHelper::lerpMe(
      this, 2.0f, AnimationHelper::sharedCurve(AnimationCurveType::easeIn),
      [self, from, earned, starTotal](float t) {
        if (HeroesJourneyWorldFrame* frame = self.get())
          frame->showProgress(static_cast<int>(std::floor(AnimationHelper::lerpNoClamp(from, earned, t))), starTotal);
      },
      [self, earned, starTotal] {
        if (HeroesJourneyWorldFrame* frame = self.get()) frame->showProgress(static_cast<int>(earned), starTotal);
      });
  // Stored right away and not when the animation ends, so a refresh during those two seconds does
  // not count the same stars again.
  starsEarnedPrevious = earned;
}

// Does nothing if buttons are loading or present, or if the world is complete and its button area
// hidden. bootstrap must have run, as the routine reads theWorld unchecked, and the pool must
// outlive the routine, which keeps a pointer to it.
void HeroesJourneyWorldFrame::loadInButtons(ButtonPool& buttonPool) {
  if (isShowing || !currentButtons.empty() || isWorldCompleted()) return;
  isShowing = true;
  buttonMaker_ = startRoutine(createButtons(&buttonPool));
}

Routine HeroesJourneyWorldFrame::createButtons(ButtonPool* buttonPool) {
  Transform* parent = buttonParent.get();
  for (int level = theWorld->startLevel, made = 0; level <= theWorld->endLevel; ++level, ++made) {
    HeroesJourneyLevelButton* button = buttonPool->nextItem();
    // An empty pool ends the filling early. The buttons already taken stay in currentButtons, so
    // unloadButtons still returns them.
    if (button == nullptr) co_return;
    if (parent) button->transform()->setParent(parent, false);
    // Moving each button to the end keeps the row in level order, whatever sibling position a
    // reused button had.
    button->transform()->setAsLastSibling();
    button->configure(level, false);
    currentButtons.push_back(button);
    // Spread over frames: one frame after the 1st, 5th, 9th ... button.
    if (made % 4 == 0) co_await nextFrame();
  }
}

// The routine is stopped first; otherwise it could go on taking buttons after the list was
// emptied. Clearing isShowing lets loadInButtons fill the row again.
void HeroesJourneyWorldFrame::unloadButtons(ButtonPool& buttonPool) {
  stopRoutine(buttonMaker_);
  for (HeroesJourneyLevelButton* button : currentButtons) buttonPool.returnToPool(button);
  currentButtons.clear();
  isShowing = false;
}

float HeroesJourneyWorldFrame::framePosition() const { return transform()->position().y; }

void HeroesJourneyWorldFrame::claimButtonWasPressed() {
  HeroesJourneyController* journey = HeroesJourneyController::instance();
  if (journey == nullptr || !theWorld || journey->hasClaimedPrize(*theWorld)) return;
  // The prize is claimed before the chest is shown, so the claim does not depend on the reveal
  // being watched to its end. The callback passed along brings the journey panel back.
  journey->claimWorldCompletePrize(*theWorld);
  ChestReveal::current().showChestOpen(theWorld->heroesJourneyRewards, HeroesJourneyController::kPrizeSource,
                                       BoxType::heroesJourney, [] { HeroesJourneyPanel::ShowPanelWithLoading(); });
}

}  // namespace carom
