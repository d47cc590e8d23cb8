#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/StereoResampler.h"

namespace carom {

class AudioClip;

// The device's samples for the latest distinct starts of clips (clip, start frame, pitch, loop),
// so a sound played again the same way is not resampled again: an aiming loop, a wall bounce at
// its fixed pitch, a synthesised (mono) sound at its own speed. Pitches are held to steps of
// kPitchStepCents, closer than an ear tells apart, so the hits of a volley, each at its own random
// pitch, share a few dozen starts per clip instead of resampling every one. The least recently
// used start goes first once the cache holds kMaxStarts of them or kMaxBytes of samples. Main
// thread.
class PitchedStartCache {
 public:
  static constexpr std::size_t kMaxStarts = 256;
  static constexpr std::size_t kMaxBytes = 8u << 20;
  static constexpr float kPitchStepCents = 10.0f;

  // The nearest step to a pitch (1 stays 1).
  static float heldPitch(float pitch);

  // The start's samples at the held pitch, rendered now unless a start like it is held.
  std::shared_ptr<const RenderedSamples> render(const std::shared_ptr<const AudioClip>& clip, int startFrame,
                                                float pitch, bool loop);

 private:
  struct Start {
    std::shared_ptr<const AudioClip> clip;  // held, so the clip's address names it alone
    int startFrame = 0;
    float pitch = 1.0f;
    bool loop = false;
    std::shared_ptr<const RenderedSamples> samples;
  };
  static std::size_t bytesOf(const Start& start) { return start.samples->size() * sizeof(std::int16_t); }

  std::vector<Start> starts_;  // most recently used first
  std::size_t bytes_ = 0;
};

}  // namespace carom
