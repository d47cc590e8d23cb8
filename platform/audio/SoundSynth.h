#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace carom {

// Renders a recipe to mono samples in -1..1 (peaks above 0.9 are scaled down). Deterministic.
class SoundSynth {
 public:
  static std::vector<float> render(const SoundRecipe& recipe, int sampleRate);
  // How many samples render gives, without rendering.
  static std::size_t sampleCount(const SoundRecipe& recipe, int sampleRate);
  // The most seconds a recipe may last; longer ones are cut here.
  static constexpr float kLongest = 60.0f;
};

}  // namespace carom
