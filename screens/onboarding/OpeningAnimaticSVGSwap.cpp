/*
 * Picks the sprites for a mood, leaving both images alone if either sprite list is empty.
 */
#include "screens/onboarding/OpeningAnimaticSVGSwap.h"

#include "engine/logging/KDebug.h"
#include "platform/canvas/Image.h"

namespace carom {

void OpeningAnimaticSVGSwap::setState(characterState state) {
  if (wumbleSVGAssets.empty() || wumbleBallSVGAssets.empty()) {
    KDebug::LogError("ERROR! there are no SVG assets set to swap to from the animation");
    return;
  }
  // Moods count from 1 and lists from 0, so determined (4) takes entry 3; a shorter list leaves
  // its own image unchanged.
  const int index = static_cast<int>(state) - 1;
  if (index < 0 || index > 3) return;
  const auto at = static_cast<std::size_t>(index);
  if (Image* character = wumble.get(); character && at < wumbleSVGAssets.size())
    character->sprite = wumbleSVGAssets[at];
  if (Image* ball = wumbleBall.get(); ball && at < wumbleBallSVGAssets.size()) ball->sprite = wumbleBallSVGAssets[at];
}

}  // namespace carom
