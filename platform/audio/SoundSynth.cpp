/*
 * Adds up every note of every voice into one mono buffer, then scales the whole down if it peaks
 * too high. sampleCount fixes the buffer's size first, so a clip's length can be known before it
 * is rendered. Each note runs oscillator, low-pass filter and envelope in turn, sample by sample.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace carom {

namespace {

constexpr float kHeadroom = 0.9f;

// Phase counts cycles, not radians, and only its fraction matters. Noise ignores it and steps the
// caller's state instead, so pitch and sweep do not change a noise voice.
float wave(SoundRecipe::Waveform waveform, double phase, std::uint32_t& noise) {
  const double cycle = phase - std::floor(phase);
  switch (waveform) {
    case SoundRecipe::Waveform::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
    case SoundRecipe::Waveform::Triangle:
      return static_cast<float>(1.0 - 4.0 * std::abs(cycle - 0.5));
    case SoundRecipe::Waveform::Square:
      return cycle < 0.5 ? 1.0f : -1.0f;
    case SoundRecipe::Waveform::Saw:
      return static_cast<float>(2.0 * cycle - 1.0);
    case SoundRecipe::Waveform::Noise:
      noise = noise * 1664525u + 1013904223u;
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0.0f;
}

// The release fades from the level reached when the note ends, so a short note does not jump: with
// attack 0.1 and length 0.05 it starts from 0.5. Zero attack or decay skips its branch and so its
// division.
float envelope(const SoundRecipe::Voice& voice, float t, float length) {
  auto held = [&](float at) {
    if (at < voice.attack) return at / voice.attack;
    if (at < voice.attack + voice.decay) return 1.0f - (1.0f - voice.sustain) * (at - voice.attack) / voice.decay;
    return voice.sustain;
  };
  if (t < length) return held(t);
  if (voice.release <= 0.0f) return 0.0f;
  return std::max(0.0f, held(length) * (1.0f - (t - length) / voice.release));
}

}  // namespace

// A stated length wins over the notes, even when they run past it.
std::size_t SoundSynth::sampleCount(const SoundRecipe& recipe, int sampleRate) {
  float end = recipe.length;
  if (end <= 0.0f) {
    for (const auto& voice : recipe.voices) {
      for (const auto& note : voice.notes) end = std::max(end, note.at + note.length + voice.release);
    }
  }
  return static_cast<std::size_t>(std::min(end, kLongest) * static_cast<float>(sampleRate));
}

std::vector<float> SoundSynth::render(const SoundRecipe& recipe, int sampleRate) {
  const std::size_t total = sampleCount(recipe, sampleRate);
  std::vector<float> out(total, 0.0f);
  if (total == 0) return out;

  // The fixed seed makes each render of a recipe identical.
  std::uint32_t noise = 12345u;
  for (const auto& voice : recipe.voices) {
    // This is the share of the gap to the new sample that the filter closes each step; 1 passes
    // the wave through unchanged.
    const float smoothing =
        voice.lowpass > 0.0f
            ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * voice.lowpass / static_cast<float>(sampleRate))
            : 1.0f;
    for (const auto& note : voice.notes) {
      const auto start = static_cast<std::size_t>(note.at * static_cast<float>(sampleRate));
      const auto count = static_cast<std::size_t>((note.length + voice.release) * static_cast<float>(sampleRate));
      double phase = 0.0;
      float filtered = 0.0f;
      for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float progress = note.length > 0.0f ? std::min(t / note.length, 1.0f) : 1.0f;
        // Phase is accumulated because the sweep changes the frequency as the note plays; with
        // sweep 2 it is about 1.41 times the start pitch halfway through.
        phase += note.frequency * std::pow(voice.sweep, progress) / sampleRate;
        filtered += smoothing * (wave(voice.waveform, phase, noise) - filtered);
        const std::size_t at = start + i;
        // A loop goes on and wraps: with 1000 samples, position 1050 adds to sample 50.
        if (at >= total && !recipe.loop) break;
        out[at % total] += filtered * envelope(voice, t, note.length) * voice.volume;
      }
    }
  }
  float peak = 0.0f;
  for (float sample : out) peak = std::max(peak, std::abs(sample));
  // One factor for all samples keeps the balance between voices: a peak of 1.8 halves everything.
  // Quieter sounds are not raised.
  if (peak > kHeadroom) {
    for (float& sample : out) sample *= kHeadroom / peak;
  }
  return out;
}

}  // namespace carom
