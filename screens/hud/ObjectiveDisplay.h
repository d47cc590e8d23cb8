#pragma once

#include <any>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class GameObject;
class Image;
class SimpleAnimator;
class Text;

// The level's objective in the score panel: the icon of its mode, "current/total" capped at the
// total, and a bar easing toward the fill that flashes while the objective is nearly met and the
// blocks are low. Reads the director; changes nothing. Main thread.
class ObjectiveDisplay : public Component {
 public:
  // One icon group per objective mode, in the modes' order (clearAll .. painting).
  std::array<Ref<GameObject>, 6> objectiveIcons;
  Ref<Text> label;
  Ref<Text> completionLabel;
  std::string labelFormat = "{0}/{1}";
  Ref<SimpleAnimator> objectiveAnimator;
  Ref<SimpleAnimator> completionAnimator;
  Ref<Image> fillBar;
  Ref<Image> fillBarChild;
  float minEaseVelocity = 0.2f;  // fill per second
  float maxEaseVelocity = 2.0f;
  float targetFill = 0.0f;
  float warningThreshold = 0.9f;
  Rgba warningColor = Rgba::fromHex(0xE8553DFF);
  Rgba warningColorChild = Rgba::fromHex(0xFF9A7AFF);
  float warningLoopTime = 1.0f;  // seconds
  // Blend over one cycle: 0 the base colour, 1 the warning colour.
  AnimationCurve warningColorChange = AnimationCurve::linear();

  void updateDisplay();
  void ObjectiveCurrentCountChanged();
  void checkToFlashBillBar(const std::any& payload);
  void playObjectiveCompleteAnimation(std::function<void()> complete);
  void resetCompletionAnimator();
  void forceFillBarToFillAmount();
  void resetFillBarColors();
  bool warningIsRunning() const { return warningRoutine_.has_value(); }

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  Routine warningLoop();
  void setFill(float fill);
  void captureBaseColors();
  // The director's count capped at the total; none without a director or a level.
  std::optional<int> cappedCount() const;

  Rgba fillBaseColor_;
  Rgba fillChildBaseColor_;
  std::optional<RoutineHandle> warningRoutine_;
  bool boostrapped_ = false;
  // While enabled.
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
