/*
 * Draws a tier by switching the effects off and then on again by threshold, so nothing is left
 * from a higher tier; tier 3 gets glow, sheen and glint but no rays.
 */
#include "screens/dailies/DailySeededBadgeDisplay.h"

#include <algorithm>

#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "screens/text/ScreenText.h"

namespace carom {
std::string DailySeededBadgeDisplay::tierName(int tier) {
  return ScreenText::text("leaderboard_daily_tier_" + std::to_string(std::clamp(tier, 0, kHighestNamedTier)));
}

void DailySeededBadgeDisplay::reset() {
  setActive(glow, false);
  setActive(glowVectors, false);
  setActive(glint, false);
  setActive(sheen, false);
}

void DailySeededBadgeDisplay::setBadgeDisplay(int tier) {
  reset();
  if (Image* picture = image.get(); picture && !imageTierSVGS.empty()) {
    const std::size_t last = imageTierSVGS.size() - 1;
    // A negative tier is caught before the cast, which would turn -1 into a huge index and show
    // the last picture.
    picture->sprite = tier < 0 ? Sprite{} : imageTierSVGS[std::min(static_cast<std::size_t>(tier), last)];
    picture->setEnabled(tier >= 0);
  }
  setActive(glowVectors, tier >= 4);
  setActive(glint, tier >= 3);
  setActive(sheen, tier >= 2);
  setActive(glow, tier >= 1);
}

}  // namespace carom
