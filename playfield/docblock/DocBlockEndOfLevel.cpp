/*
 * Shows the doc's victory flight or mocking scene and hides it again when the animation ends. Both
 * scenes switch on the shared parent plus their own arms, and reset switches all of them off. The
 * failure scene is also reached through a static relay in CharacterRelayTargets, which awake fills
 * and onDestroy empties.
 */
#include "playfield/docblock/DocBlockEndOfLevel.h"

#include "levels/catalogue/LevelMeta.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "playfield/character/CharacterRelayTargets.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/MapAndEvents.h"
#include "ui/animation/SimpleAnimationSVGSwap.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

void DocBlockEndOfLevel::awake() {
  installed_ = this;
  // The relay is static and can outlive this component, so it holds a Ref and checks it at each
  // call.
  Ref<DocBlockEndOfLevel> self(this);
  CharacterRelayTargets::docBlockLevelFail = [self] {
    if (DocBlockEndOfLevel* end = self.get()) end->showLevelFail();
  };
}

void DocBlockEndOfLevel::onDestroy() {
  // If a later presenter has taken over, the relay belongs to it, and destroying the earlier one
  // must leave it in place.
  if (installed_ != this) return;
  installed_ = nullptr;
  CharacterRelayTargets::docBlockLevelFail = nullptr;
}

// Answers false without a director or a current level, which makes showLevelFail use the normal
// heads.
bool DocBlockEndOfLevel::threeStageEventLevel() const {
  const PlaytimeOverseer* overseer = findObjectOfType<PlaytimeOverseer>();
  const LevelMeta* level = overseer != nullptr ? overseer->currentLevel() : nullptr;
  return level != nullptr && MapAndEvents::current().isThreeStageLevel(level->mapId);
}

// Also runs on every enable, so the doc starts out hidden.
void DocBlockEndOfLevel::reset() {
  for (SimpleAnimator* animator : {levelSuccessAnimator.get(), levelFailAnimator.get()}) {
    if (animator != nullptr) animator->stopAndMoveToFront();
  }
  // The victory shows the everyday face, whichever head last mocked.
  if (SimpleAnimationSVGSwap* head = mockingHeadSwapAnimation.get(); head != nullptr && !normalHeadPair.defaultHead.empty())
    head->swapSVG(normalHeadPair.defaultHead);
  setActive(docParent, false);
  setActive(flyAcrossArms, false);
  setActive(mockPlayerArms, false);
}

void DocBlockEndOfLevel::showLevelSuccess() {
  stopAllRoutines();
  setActive(docParent, true);
  setActive(flyAcrossArms, true);
  SimpleAnimator* animator = levelSuccessAnimator.get();
  if (animator == nullptr) return;
  Ref<DocBlockEndOfLevel> self(this);
  animator->restartAnimation(true, [self] {
    if (DocBlockEndOfLevel* end = self.get()) end->reset();
  });
}

void DocBlockEndOfLevel::showLevelFail() {
  stopAllRoutines();
  if (SimpleAnimationSVGSwap* head = mockingHeadSwapAnimation.get()) {
    const HeadPair& pair = threeStageEventLevel() ? discoHeadPair : normalHeadPair;
    // Both images are replaced along with the one on show, so later swaps stay within the chosen
    // pair.
    head->defaultSVGImage = pair.defaultHead;
    head->swapSVGImage = pair.swapHead;
    head->swapSVG(pair.defaultHead);
  }
  setActive(docParent, true);
  setActive(mockPlayerArms, true);
  SimpleAnimator* animator = levelFailAnimator.get();
  if (animator == nullptr) return;
  Ref<DocBlockEndOfLevel> self(this);
  animator->restartAnimation(true, [self, animator] {
    animator->setDirection(false);
    if (DocBlockEndOfLevel* end = self.get()) end->reset();
  });
}

}  // namespace carom
