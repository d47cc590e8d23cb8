/*
 * Shows the doc, starts its laugh, scares the character and plays the pop-in for the side picked
 * from the character's x; the pop-in's callback then calls reset, which stops the animators and
 * hides the doc.
 */
#include "playfield/docblock/DocBlockWarning.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "playfield/character/CharacterAnimator.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

void DocBlockWarning::showWarning() {
  stopAllRoutines();
  if (GameObject* doc = docParent.get()) doc->setActive(true);
  if (SimpleAnimator* laugh = laughAnimator.get()) laugh->playForward();
  CharacterAnimator* character = findObjectOfType<CharacterAnimator>();
  if (character != nullptr) character->showScared();
  const bool characterOnTheLeft = character != nullptr && character->transform()->position().x < 0.0f;
  Vector3 scale = transform()->localScale();
  // Taking the absolute value first makes the sign depend on the side alone, so repeated calls do
  // not flip it back.
  scale.x = characterOnTheLeft ? -std::abs(scale.x) : std::abs(scale.x);
  transform()->setLocalScale(scale);
  SimpleAnimator* popIn = characterOnTheLeft ? popInAnimatorRight.get() : popInAnimatorLeft.get();
  if (popIn == nullptr) return;
  // The callback may outlive this component, so it holds a Ref and checks it.
  Ref<DocBlockWarning> self(this);
  popIn->restartAnimation(true, [self] {
    if (DocBlockWarning* warning = self.get()) warning->reset();
  });
}

void DocBlockWarning::reset() {
  for (SimpleAnimator* animator : {popInAnimatorLeft.get(), popInAnimatorRight.get(), laughAnimator.get()}) {
    if (animator != nullptr) animator->stop();
  }
  if (GameObject* doc = docParent.get()) doc->setActive(false);
}

}  // namespace carom
