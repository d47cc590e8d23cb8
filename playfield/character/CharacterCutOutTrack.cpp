/*
 * Turns the tween's time into one alpha shared by the sprites under the shade.
 */
#include "playfield/character/CharacterCutOutTrack.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace carom {

void CharacterCutOutTrack::moveToTime(float time) {
  GameObject* dark = shade.get();
  if (dark == nullptr) return;
  // A zero duration counts as finished; halfway through, the default maxAlpha gives 0.375.
  const float t = std::clamp(duration > 0.0f ? time / duration : 1.0f, 0.0f, 1.0f);
  dark->setActive(t > 0.0f);
  for (SpriteRenderer* piece : dark->getComponentsInChildren<SpriteRenderer>(true)) piece->color.a = maxAlpha * t;
}

}  // namespace carom
