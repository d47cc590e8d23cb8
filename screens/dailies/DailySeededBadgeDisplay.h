#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace carom {

class GameObject;
class Image;

// The tier badge of the daily seeded screens: a picture per tier, and the more of glow, sheen,
// glint and glow rays the higher the tier (every tier from 4 up alike). Tiers come from the
// backend, so any number is drawn: below 0 without a picture, past the last picture with the last.
class DailySeededBadgeDisplay : public Component {
 public:
  Ref<Image> image;
  // Indexed by tier: 0 is the picture of no tier yet.
  std::vector<Sprite> imageTierSVGS;
  Ref<GameObject> glow;
  Ref<GameObject> glowVectors;
  Ref<GameObject> glint;
  Ref<GameObject> sheen;

  // Tiers past this one share its name.
  static constexpr int kHighestNamedTier = 5;

  // The display name of a tier: the text of "leaderboard_daily_tier_" + the tier.
  static std::string tierName(int tier);

  void setBadgeDisplay(int tier);
  void reset();
};

}  // namespace carom
