/*
 * Drives the disco rig with one endless routine that gives the beams new targets, moves them
 * through a cycle and starts over. Enabling the component resets the rig to its calm look and
 * starts the routine; a notification switches it to the fast, bright party sequence. After a set
 * number of cycles the party fades back to the calm look, unless looping was asked for. The flags,
 * the count and the cycle time are shared between the notification handlers and the routine.
 */
#include "ui/particles/DiscoPartyEffects.h"

#include <algorithm>

#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

void DiscoPartyEffects::onEnable() {
  NotificationServer& bus = NotificationServer::instance();
  observers_.push_back(
      bus.subscribe(gameObject(), "ScreenClearMessageDidStart", [this] { startUpDiscoLightSequence(); }));
  observers_.push_back(
      bus.subscribe(gameObject(), "TurnOnAdditionalCompletedLevelEffects", [this] { loopDiscoLightSequence(); }));
  reset();
  if (SimpleAnimator* speakers = speakerAnimator.get()) speakers->playForward();
  // Switching the component alone leaves its routines running: one cycle at a time.
  stopAllRoutines();
  startRoutine(operateDiscoLightSequence());
}

// Emptied so that the next onEnable() does not add a second pair of observers to the first.
void DiscoPartyEffects::onDisable() { observers_.clear(); }

void DiscoPartyEffects::reset() {
  showSecondaryLights(false);
  discoLightSeuqenceActivated = false;
  loopDiscoLightSeuqence = false;
  discoLightSequenceCount = 0;
  currentDiscoLightTime = discoLightAnimationTime;
  setSimulationSpeed(1.0f);
  if (SimpleAnimator* speakers = speakerAnimator.get()) speakers->duration = 2.0f;
  setLightAlpha(minLightAlpha);
}

void DiscoPartyEffects::startUpDiscoLightSequence() {
  if (discoLightSeuqenceActivated) return;
  discoLightSequenceCount = 0;
  setLightAlpha(maxLightAlpha);
  discoLightSeuqenceActivated = true;
  // A party cycle takes an eighth of the calm time: 8 seconds would become 1.
  currentDiscoLightTime = discoLightAnimationTime * 0.125f;
  if (SimpleAnimator* speakers = speakerAnimator.get()) speakers->duration = 1.0f;
  // reset() leaves the speed at 1, so this gives 4, the value fadeOut() starts from.
  if (ParticleSystem* colours = discoColours.get()) colours->main.simulationSpeed *= 4.0f;
  showSecondaryLights(true);
  // Cuts the calm cycle short so the new time applies at once. The beams do not jump, because
  // setLightTarget() starts from where they stand.
  stopAllRoutines();
  startRoutine(operateDiscoLightSequence());
}

void DiscoPartyEffects::loopDiscoLightSequence() {
  // Set before the start call, which returns early when the party already runs; the flag alone
  // then keeps it from fading.
  loopDiscoLightSeuqence = true;
  startUpDiscoLightSequence();
}

void DiscoPartyEffects::fadeOut() {
  AnimationHelper::lerpMe(
      this, kFadeOutTime,
      [this](float t) {
        setLightAlpha(AnimationHelper::lerpNoClamp(maxLightAlpha, minLightAlpha, t));
        setSimulationSpeed(AnimationHelper::lerpNoClamp(4.0f, 1.0f, t));
      },
      [this] { reset(); });
}

Routine DiscoPartyEffects::operateDiscoLightSequence() {
  const AnimationCurve easing = AnimationHelper::sharedCurve(AnimationCurveType::easeInEaseOut);
  const AnimationCurve motion = AnimationHelper::sharedCurve(discoLightMotionCurveType);
  while (true) {
    for (const Ref<DiscoLight>& light : lights) {
      if (DiscoLight* beam = light.get()) beam->setLightTarget();
    }
    // Party cycles are counted as they begin, so the fade starts with the cycle after the last
    // counted one; calm cycles leave the count alone.
    if (discoLightSequenceCount < kSequenceCycles) {
      if (discoLightSeuqenceActivated) ++discoLightSequenceCount;
    } else if (discoLightSeuqenceActivated && !loopDiscoLightSeuqence) {
      fadeOut();
    }
    // Taken once per cycle, so a reset() in the middle changes the pace only from the next cycle
    // on.
    const float cycleTime = currentDiscoLightTime;
    float elapsed = 0.0f;
    while (true) {
      // Capped at 1 so that a late frame still ends the swing at the curve's end: 1.2 seconds into
      // a 1 second cycle counts as 1.
      const float progress = cycleTime > 0.0f ? std::min(elapsed / cycleTime, 1.0f) : 1.0f;
      const float factor = motion.evaluate(easing.evaluate(progress));
      for (const Ref<DiscoLight>& light : lights) {
        if (DiscoLight* beam = light.get()) beam->moveLight(factor);
      }
      // Tested after the beams have moved, so the final position is applied before the cycle ends.
      if (progress >= 1.0f) break;
      co_await nextFrame();
      elapsed += Time::deltaTime();
    }
    // The next cycle begins a frame later, so a cycle of no length never spins the rig in one frame.
    co_await nextFrame();
  }
}

void DiscoPartyEffects::setSimulationSpeed(float speed) {
  if (ParticleSystem* colours = discoColours.get()) colours->main.simulationSpeed = speed;
}

void DiscoPartyEffects::setLightAlpha(float alpha) {
  if (DiscoLightMaterial) DiscoLightMaterial->setFloat("_Alpha", alpha);
}

void DiscoPartyEffects::showSecondaryLights(bool show) {
  for (const Ref<DiscoLight>& light : lights) {
    DiscoLight* beam = light.get();
    if (beam != nullptr && beam->isSeondary) beam->gameObject()->setActive(show);
  }
}

}  // namespace carom
