#pragma once

#include <any>

#include "engine/notifications/NotificationSubscription.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class RectTransform;
class SimpleAnimator;
class Text;

// The stars earned so far and a bar showing the progress within the current star's band; the bar
// starts again from the bottom after each star, and each star is celebrated once per level.
// Observes "ScoreCountDidChange".
class ScoreProgressDisplay : public Component {
 public:
  Ref<Text> label;
  Ref<RectTransform> fillBar;
  float yStart = 0.0f;  // anchored heights for an empty and a full band
  float yEnd = 100.0f;
  Ref<SimpleAnimator> starAnimator;
  int starCount = 0;
  float previousProgress = 0.0f;
  float timer = 0.35f;  // seconds

  void updateDisplay(const std::any& payload);
  void Reset();

 protected:
  void start() override;

 private:
  void draw(int stars, int starsPerLevel, float progress);
  float heightAt(float progress) const;

  AnimationHelper::Handle move_;
  NotificationSubscription scoreChanged_;
};

}  // namespace carom
