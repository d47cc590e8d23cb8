#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

#include "platform/audio/StereoResampler.h"

namespace carom {

class AudioClip;

// The device's samples for the latest distinct starts of clips (clip, start frame, pitch, loop),
// so a sound played again the same way is not resampled again: an aiming loop, a wall bounce at
// its fixed pitch, a synthesised (mono) sound at its own speed. Pitches are held to steps of
// kPitchStepCents, closer than an ear tells apart, so the hits of a volley, each at its own random
// pitch, share a few dozen starts per clip instead of resampling every one. The least recently
// used start goes first once the cache holds kMaxStarts of them or kMaxBytes of samples. Every
// start of a loop, wherever in the clip it begins (ambience starts at random points), is one turn
// of the same loop joined there, so a loop is held once per pitch. Main thread.
class PitchedStartCache {
 public:
  // What one start plays: `count` samples from `first` on in a held buffer.
  struct HeldStart {
    std::shared_ptr<const RenderedSamples> samples;
    std::size_t first = 0;
    std::size_t count = 0;
    const std::int16_t* data() const { return samples->data() + first; }
  };

  static constexpr std::size_t kMaxStarts = 256;
  static constexpr std::size_t kMaxBytes = 8u << 20;
  static constexpr float kPitchStepCents = 10.0f;

  // The nearest step to a pitch (1 stays 1).
  static float heldPitch(float pitch);
  // Whether a start plays the clip's own samples as they stand, with nothing to render.
  static bool playsAsItStands(const AudioClip& clip, int startFrame, float pitch);

  // The start's samples at the held pitch, rendered now unless a start like it is held. A loop's
  // start is a window one turn long into the loop's turn held twice over.
  HeldStart render(const std::shared_ptr<const AudioClip>& clip, int startFrame, float pitch, bool loop);

 private:
  struct Key {
    const AudioClip* clip = nullptr;
    int startFrame = 0;  // 0 for a loop: all its starts share the turn
    float pitch = 1.0f;
    bool loop = false;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Start {
    Key key;
    std::shared_ptr<const AudioClip> clip;  // held, so the key's clip address names it alone
    std::shared_ptr<const RenderedSamples> samples;
  };
  static std::size_t bytesOf(const Start& start) { return start.samples->size() * sizeof(std::int16_t); }
  // Where in a loop's turn at this pitch a start at startFrame begins, in samples.
  static std::size_t loopOffset(const AudioClip& clip, int startFrame, float held, std::size_t turnSamples);

  std::list<Start> starts_;  // most recently used first
  std::unordered_map<Key, std::list<Start>::iterator, KeyHash> index_;
  std::size_t bytes_ = 0;
};

}  // namespace carom
