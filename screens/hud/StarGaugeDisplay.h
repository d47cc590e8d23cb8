#pragma once

#include <any>
#include <array>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Image;
class SimpleAnimator;
class StarGaugeStar;

// The level's score as one continuous gauge with its three stars at set fill amounts: the gauge
// eases toward the fill of the score and fills each star it reaches. Observes "ScoreCountDidChange".
class StarGaugeDisplay : public Component {
 public:
  Ref<Image> starGaugeFill;
  float minEaseVelocity = 0.15f;  // fill per second
  float maxEaseVelocity = 1.5f;
  std::array<Ref<StarGaugeStar>, 3> stars;
  float start0Alpha = 0.044f;
  float star1Alpha = 0.241f;
  float star2Alpha = 0.6f;
  float star3Alpha = 0.91f;
  Ref<SimpleAnimator> starIncrementAnimator;
  int highestStarReached = 0;
  float targetFill = 0.0f;
  int previousTrackedStarCount = 0;

  void UpdateDisplay(const std::any& payload);
  void ResetDisplay();
  void FillStar(int starNumber);
  // The gauge's fill with that many stars (0..3).
  float fillForStars(int starCount) const;

 protected:
  void start() override;
  void onEnable() override;
  void update() override;

 private:
  void refreshStarVisibility();
  void fillReachedStars(float fill);

  NotificationSubscription scoreChanged_;
};

}  // namespace carom
