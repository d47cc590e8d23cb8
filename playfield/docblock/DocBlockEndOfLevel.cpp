#include "playfield/docblock/DocBlockEndOfLevel.h"

#include "platform/core/GameObject.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

namespace {

void show(const Ref<GameObject>& part, bool shown) {
  if (GameObject* object = part.get()) object->setActive(shown);
}

}  // namespace

void DocBlockEndOfLevel::reset() {
  for (SimpleAnimator* animator : {levelSuccessAnimator.get(), levelFailAnimator.get()}) {
    if (animator != nullptr) animator->stopAndMoveToFront();
  }
  show(docParent, false);
  show(flyAcrossArms, false);
  show(mockPlayerArms, false);
}

void DocBlockEndOfLevel::showLevelSuccess() {
  stopAllRoutines();
  show(docParent, true);
  show(flyAcrossArms, true);
  SimpleAnimator* animator = levelSuccessAnimator.get();
  if (animator == nullptr) return;
  Ref<DocBlockEndOfLevel> self(this);
  animator->restartAnimation(true, [self] {
    if (DocBlockEndOfLevel* end = self.get()) end->reset();
  });
}

void DocBlockEndOfLevel::showLevelFail() {
  stopAllRoutines();
  show(docParent, true);
  show(mockPlayerArms, true);
  SimpleAnimator* animator = levelFailAnimator.get();
  if (animator == nullptr) return;
  Ref<DocBlockEndOfLevel> self(this);
  animator->restartAnimation(true, [self, animator] {
    animator->setDirection(false);
    if (DocBlockEndOfLevel* end = self.get()) end->reset();
  });
}

}  // namespace carom
