#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Animator;
class SimpleAnimator;

// Drives a block's animation state machine by cross-fading to its named states: hits, electrified,
// freeze, heal, polymorph, spawns and the idles that tell how close the block is to the character.
// Hit states alternate between their "_1" and "_2" variants. The face blinks now and then.
class BlockAnimator : public Component {
 public:
  static constexpr float TransitionDuration = 0.05f;
  static constexpr float TransitionDurationQuick = 0.02f;
  static constexpr int kJiggleLayer = 2;

  Ref<SimpleAnimator> blinkAnimator;  // the blink of the block's face
  Ref<Animator> blockAnimator;        // found among the block's children when empty
  float blinkIntervalMin = 0.7f;
  float blinkIntervalMax = 1.5f;
  bool crossfadeAnim = true;
  bool isBlinking = false;
  float blinkInterval = 0.0f;  // seconds until the next blink

  virtual void reset(float angle);
  virtual void blockWasHit(bool damageTaken, bool electrified, bool superBall);
  virtual bool IsRotatedAnimator() const { return false; }

  void electrifyBlock();
  void animateBlockHit(bool superBall);
  bool checkForNonInterruptableAnim();
  bool verifyBlockAnimatorReady();
  void animatorStateReset();
  void animateFreezeMove() { crossfade("Block_FreezeMove"); }
  void animateAddNewBlock() { crossfade("Block_Spawn_DocBlock"); }
  void animateDocBlockHeal() { crossfade("Block_DocBlockHeal"); }
  void animatePolymorph();
  void animateIdle() { animateSelectedIdle(false, false); }
  void animateSelectedIdle(bool secondLastRow, bool lastRow);
  // Enables the state machine and plays "Block_Reset" at once, then selects the idle for the row.
  void restartIdle(bool secondLastRow, bool lastRow);
  void animateSecondLastRowBlock() { animateSelectedIdle(true, false); }
  void animateLastRowBlock() { animateSelectedIdle(false, true); }
  void animatePowerUpHit() { alternate("powerUp_Hit", TransitionDuration); }
  void animateSinkHole(std::string_view state);
  void animateRandomizerSpin();
  void animateSpawnFromPinata() { crossfade("Block_Spawn_Pinata"); }
  void animateSplashDamage() { crossfade("Block_SplashDamage"); }
  void animateLowHealthJiggle(float weight);
  void jiggleForTime(float seconds, std::function<void()> completion);

 protected:
  void update() override;
  // Turns a visual for the angle band: 0, 90, 180, or 270 for anything else.
  static float angleBand(float angle);
  void crossfade(std::string_view state, float seconds = TransitionDuration);
  // Cross-fades to state + "_1" or "_2" unless `checked` and a non-interruptible state plays; then flips.
  void alternate(std::string_view state, float seconds, bool checked = true);

 private:
  void blink();
};

}  // namespace carom
