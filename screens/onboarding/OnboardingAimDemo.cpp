/*
 * Loops a finger between two points by turning elapsed game time into a progress from 0 to 1, from
 * which placeAt sets position and finger art; stop() freezes it where it is.
 */
#include "screens/onboarding/OnboardingAimDemo.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace carom {

void OnboardingAimDemo::snapToStart() {
  elapsed_ = 0.0f;
  placeAt(0.0f);
}

void OnboardingAimDemo::play() {
  elapsed_ = 0.0f;
  playing_ = true;
  placeAt(0.0f);
}

void OnboardingAimDemo::swapStartAndEnd() { std::swap(startPoint, endPoint); }

void OnboardingAimDemo::update() {
  if (!playing_) return;
  elapsed_ += Time::deltaTime();
  placeAt(std::fmod(elapsed_, kSweepSeconds) / kSweepSeconds);
}

// At progress 0.45 drag is (0.45 - 0.15) / 0.6 = 0.5, which eases to 0.5, halfway; the finger
// arrives at 0.75 and lifts at 0.8.
void OnboardingAimDemo::placeAt(float progress) {
  // A press, a drag over most of the sweep, then a pause with the finger lifted.
  const float drag = std::clamp((progress - 0.15f) / 0.6f, 0.0f, 1.0f);
  const float eased = drag * drag * (3.0f - 2.0f * drag);
  const bool pressed = progress >= 0.1f && progress < 0.8f;
  if (RectTransform* at = finger.get()) at->setAnchoredPosition(startPoint + (endPoint - startPoint) * eased);
  if (GameObject* up = fingerUp.get()) up->setActive(!pressed);
  if (GameObject* down = fingerDown.get()) down->setActive(pressed);
}

}  // namespace carom
