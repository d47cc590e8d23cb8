/*
 * Plays the reveal of a crafted pattern as a chain of callbacks. The static entry point packs the
 * id and the completion into a context, and setPanelContext binds the pattern and starts the
 * frame's swell. The end of the swell triggers the sounds, the sprite changes and the sparkle, and
 * the end of the sparkle schedules the closing. The callbacks that need the panel hold a Ref and
 * check it, because the panel may be gone when they run.
 */
#include "economy/crafting/panels/CraftingPatternCreatePanel.h"

#include "economy/crafting/CraftingController.h"
#include "economy/crafting/panels/CraftingNavigation.h"
#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Objects.h"
#include "ui/audio/SoundController.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {

void CraftingPatternCreatePanel::showPatternGainedAnimation(std::string_view patternId,
                                                            std::function<void()> completion) {
  // The id is copied into a string because the view may not outlive the call.
  MenuController::showUI(kPanelName, Context{std::string(patternId), std::move(completion)});
}

void CraftingPatternCreatePanel::setPanelContext(const std::any& context) {
  // The pointer form of any_cast gives null for a wrong type instead of throwing, and only an
  // exact Context matches.
  const auto* given = std::any_cast<Context>(&context);
  if (given == nullptr) {
    KDebug::LogError("[CraftingPatternCreatePanel] The context is not a pattern to reveal");
    return;
  }
  completion = given->completion;
  bindPattern(given->patternId);
  // Rewound and hidden, so a sparkle left from an earlier showing does not appear during the
  // frame's swell.
  if (SimpleAnimator* reveal = revealCraftedObject.get()) {
    reveal->moveToFront();
    reveal->gameObject()->setActive(false);
  }
  if (SimpleAnimator* frame = frameScalar.get()) {
    frame->moveToFront();
    frame->goForward([self = Ref<CraftingPatternCreatePanel>(this)] {
      if (CraftingPatternCreatePanel* panel = self.get()) panel->triggerRevealCraftingResult();
    });
  }
  CraftingController* crafting = CraftingController::instance();
  if (crafting && myPattern) crafting->selectPattern(myPattern);
}

void CraftingPatternCreatePanel::bindPattern(const std::string& patternId) {
  const CraftingController* crafting = CraftingController::instance();
  myPattern = crafting ? crafting->patternWithID(patternId) : nullptr;
  if (GameObject* shown = content.get()) shown->setActive(myPattern != nullptr);
  if (!myPattern) return;
  if (Text* name = nameLabel.get()) {
    name->text = myPattern->localizedName();
    // The name stays hidden until the reveal, so it does not give the result away.
    name->gameObject()->setActive(false);
  }
  if (Image* image = revealedIcon.get()) image->sprite = myPattern->svg();
}

void CraftingPatternCreatePanel::panelDidMoveIn() {
  CraftingNavigation& navigation = CraftingNavigation::current();
  if (navigation.highlightIsShowing()) navigation.hideHighlight();
}

void CraftingPatternCreatePanel::triggerRevealCraftingResult() {
  SoundController::playSoundEvent("UI_Crafting_Reward_Success");
  const std::shared_ptr<CraftingPattern> pattern = myPattern;
  const Ref<Image> icon = revealedIcon;
  // The ball shows its thrown sprite from 1.0 to 1.35 seconds, then gets its normal one back. Both
  // steps hold their own copy of the pattern, so a later rebinding cannot mix two balls.
  AnimationHelper::playAfterDelay(this, 1.0f, [pattern, icon] {
    if (!pattern) return;
    if (Image* image = icon.get()) image->sprite = pattern->svgThrown();
    SoundController::playSoundEvent("EVENT_Ball_Animal_" + pattern->soundTypeKey);
  });
  AnimationHelper::playAfterDelay(this, 1.35f, [pattern, icon] {
    if (Image* image = icon.get(); image && pattern) image->sprite = pattern->svg();
  });
  if (Text* name = nameLabel.get(); name && pattern) name->gameObject()->setActive(true);
  const Ref<CraftingPatternCreatePanel> self(this);
  const auto close = [self] {
    CraftingPatternCreatePanel* panel = self.get();
    if (panel == nullptr) return;
    // With the template's 0.6 second sparkle and the default delay of 1.0, closing comes 1.6
    // seconds after the reveal starts, after the ball has landed at 1.35. Shorter values could cut
    // the throw off.
    AnimationHelper::playAfterDelay(panel, panel->delayAtEndBeforeClose, [] {
      if (CloseButton* close = findObjectOfType<CloseButton>()) {
        close->closeButtonWasPressed();
      } else {
        MenuController::popUI();
      }
    });
  };
  SimpleAnimator* reveal = revealCraftedObject.get();
  // Without a sparkle there is no animation end to wait for, so the closing is scheduled directly.
  if (reveal == nullptr) {
    close();
    return;
  }
  reveal->gameObject()->setActive(true);
  reveal->restartAnimation(true, close);
}

void CraftingPatternCreatePanel::panelWillMoveOut() {
  // The exchange empties the member before the call, so the completion cannot run twice, even if
  // it leads back here.
  if (std::function<void()> done = std::exchange(completion, nullptr)) done();
}

}  // namespace carom
