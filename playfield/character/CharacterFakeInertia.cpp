/*
 * Chains two timed rotations of its own transform, out to the lean and back.
 */
#include "playfield/character/CharacterFakeInertia.h"

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Transform.h"

namespace carom {

void CharacterFakeInertia::goRight(float timeA, float timeB) { lean(0.001f, maxZAngle, timeA, timeB); }

// Starts just under 360 and, by default, goes down to 350; from zero the lerp would swing almost a
// full turn.
void CharacterFakeInertia::goLeft(float timeA, float timeB) { lean(359.99f, 360.0f - maxZAngle, timeA, timeB); }

void CharacterFakeInertia::lean(float from, float to, float timeA, float timeB) {
  // A new lean replaces a running one, so two never fight over the rotation.
  stopAllRoutines();
  Transform* self = transform();
  AnimationHelper::lerpMe(
      this, timeA, [self, from, to](float t) { self->setLocalRotation(AnimationHelper::lerpNoClamp(from, to, t)); },
      [this, self, from, to, timeB] {
        AnimationHelper::lerpMe(
            this, timeB,
            [self, from, to](float t) { self->setLocalRotation(AnimationHelper::lerpNoClamp(to, from, t)); },
            [self] { self->setLocalRotation(0.0f); });
      });
}

}  // namespace carom
