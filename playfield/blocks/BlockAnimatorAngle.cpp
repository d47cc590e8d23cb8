/*
 * Places an angled block's sprite and faces for one of four angle bands each time the base
 * animator resets.
 */
#include "playfield/blocks/BlockAnimatorAngle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace carom {

void BlockAnimatorAngle::reset(float angle) {
  BlockAnimator::reset(angle);
  const float band = angleBand(angle);
  if (hasFaces) placeFaces(band);
  if (blockSVGTransform) blockSVGTransform->setLocalRotation(band);
}

void BlockAnimatorAngle::placeFaces(float band) {
  if (faceAnimatorNormalFace) faceAnimatorNormalFace->setActive(true);
  // The four corner faces are hidden too, because they serve only as poses to copy from.
  for (const Ref<GameObject>* hidden :
       {&faceAnimatorHitFace, &faceAnimatorTickleFace, &faceAnimatorAngryFace, &faceAnimatorVeryAngryFace,
        &upperLeftFace, &upperRightFace, &lowerLeftFace, &lowerRightFace}) {
    if (*hidden) (*hidden)->setActive(false);
  }
  // The bands can be compared exactly because angleBand returns only 0, 90, 180 or 270.
  const Ref<GameObject>& reference = band == 0.0f     ? upperLeftFace
                                     : band == 90.0f  ? lowerLeftFace
                                     : band == 180.0f ? lowerRightFace
                                                      : upperRightFace;
  // Without a reference the faces keep their earlier placement, though the normal face is already
  // the one showing.
  if (!reference) return;
  const Transform* from = reference->transform();
  for (const Ref<GameObject>* face : {&faceAnimatorHitFace, &faceAnimatorNormalFace, &faceAnimatorTickleFace,
                                      &faceAnimatorAngryFace, &faceAnimatorVeryAngryFace}) {
    if (!*face) continue;
    Transform* to = (*face)->transform();
    // Local values are copied, so a face lands on its reference only where both have the same
    // parent space.
    to->setLocalRotation(from->localRotation());
    to->setLocalPosition(from->localPosition());
    to->setLocalScale(from->localScale());
  }
}

}  // namespace carom
