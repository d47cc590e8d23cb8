#pragma once

#include <memory>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "engine/scheduling/AnimationCurveType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/particles/DiscoLight.h"

namespace carom {

class Material;
class ParticleSystem;
class SimpleAnimator;

// The party lights of a disco playfield. The beams swing in slow cycles; a screen clear starts the
// party sequence (brighter beams, the secondary beams, faster swings, speakers and coloured
// particles sped up) for five cycles before it fades back, and the completed-level effects keep it
// going until the rig is switched off.
class DiscoPartyEffects : public Component {
 public:
  static constexpr int kSequenceCycles = 5;
  static constexpr float kFadeOutTime = 0.2f;

  std::vector<Ref<DiscoLight>> lights;
  AnimationCurveType discoLightMotionCurveType = AnimationCurveType::easeInEaseOut;
  std::shared_ptr<Material> DiscoLightMaterial;
  float discoLightAnimationTime = 1.0f;
  Ref<ParticleSystem> discoColours;
  float maxLightAlpha = 0.5f;
  float minLightAlpha = 0.3f;
  Ref<SimpleAnimator> speakerAnimator;

  void startUpDiscoLightSequence();
  void loopDiscoLightSequence();

  bool discoLightSeuqenceActivated = false;
  bool loopDiscoLightSeuqence = false;
  int discoLightSequenceCount = 0;
  float currentDiscoLightTime = 1.0f;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void reset();
  void setSimulationSpeed(float speed);
  void setLightAlpha(float alpha);
  void showSecondaryLights(bool show);
  void fadeOut();
  // Cycles on as long as the rig is active.
  Routine operateDiscoLightSequence();

  // While enabled.
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
