/*
 * Answers with no button stars, on which the display's awarding routine completes with false.
 */
#include "economy/starchest/StarChestMap.h"

namespace carom {

std::optional<std::vector<Ref<Transform>>> StarChestMap::levelButtonStars(int) { return std::nullopt; }

void StarChestMap::teachStarChest() { standingIn("StarChestMap"); }

}  // namespace carom
