/*
 * Plays a sound and pauses, over and over; the loop has no end of its own, so whatever runs the
 * routine must stop it.
 */
#include "economy/offers/AnimalSoundLoop.h"

#include <random>

#include "ui/audio/SoundController.h"

namespace carom {
namespace {

constexpr float kLongPauseChance = 0.875f;

std::mt19937& engineRandom() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

}  // namespace

Routine animalSoundLoop(std::string soundType) {
  while (true) {
    SoundController::playSoundEvent("EVENT_Ball_Animal_" + soundType);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> pause(4.0f, 7.0f);
    // Seven times in eight the pause is the long one.
    const float wait = unit(engineRandom()) < kLongPauseChance ? pause(engineRandom()) : 0.5f;
    co_await waitForSeconds(wait);
  }
}

}  // namespace carom
