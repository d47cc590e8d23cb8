/*
 * Adds a sine offset to the local position captured at start and, in the derived class, a sine
 * sway to the angle. The base start and update drive both classes: hooks that are empty in the
 * base let the derived class capture, vary and apply its angle on the same phase clock.
 */
#include "ui/movers/BBFloatyNoRotation.h"

#include <cmath>

#include "engine/device/DeviceInfo.h"
#include "engine/math/SinCosLUT.h"
#include "engine/random/CosmeticRandom.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace carom {

// Varies a value by up to 10 % either way: -2 gives a result from -2.2 to -1.8. The absolute value
// keeps the bounds in order for negative input.
float BBFloatyNoRotation::tweaked(float value) {
  const float tweak = std::fabs(value) * kTweak;
  return value + CosmeticRandom::range(-tweak, tweak);
}

Vector3 BBFloatyNoRotation::tweaked(Vector3 value) { return {tweaked(value.x), tweaked(value.y), tweaked(value.z)}; }

void BBFloatyNoRotation::start() {
  pos = transform()->localPosition();
  captureStart();
  if (!randomTweakage) return;
  // A random phase keeps copies that start together from moving in step.
  phase = CosmeticRandom::range(-kPhaseRange, kPhaseRange);
  speed = tweaked(speed);
  magnitude = tweaked(magnitude);
  tweakStart();
}

void BBFloatyNoRotation::update() {
  if (!enableSecondaryMovement) return;
  phase += Time::deltaTime();
  position = pos + Vector3{SinCosLUT::Sine(speed.x * phase) * magnitude.x, SinCosLUT::Sine(speed.y * phase) * magnitude.y,
                           SinCosLUT::Sine(speed.z * phase) * magnitude.z};
  transform()->setLocalPosition(position);
  floatRotation();
}

void BBFloatyNoRotation::activateSecondaryMovement(bool isActive) {
  enableSecondaryMovement = isActive;
  // pos and phase are kept, so switching on again resumes round the captured place.
  if (!isActive) transform()->setLocalPosition({});
}

void BBFloaty::start() {
  BBFloatyNoRotation::start();
  // Runs after the base start, so place and angle are captured even when the component then turns
  // itself off.
  if (DeviceInfo::deviceQuality() == QualityLevel::Low) setEnabled(false);
}

void BBFloaty::captureStart() {
  rot = transform()->localRotation();
  baseRotation = rot;
}

void BBFloaty::tweakStart() {
  rotationSpeed = tweaked(rotationSpeed);
  rotationMagnitude = tweaked(rotationMagnitude);
}

void BBFloaty::floatRotation() {
  if (disableRotation) return;
  float angle = SinCosLUT::Sine(rotationSpeed * phase) * rotationMagnitude;
  if (enableBaseRoation) angle += baseRotation;
  transform()->setLocalRotation(angle);
}

void BBFloaty::activateSecondaryMovement(bool isActive) {
  BBFloatyNoRotation::activateSecondaryMovement(isActive);
  if (!isActive) transform()->setLocalRotation(0.0f);
}

}  // namespace carom
