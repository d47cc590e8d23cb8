#include "platform/audio/PitchedStartCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace carom {

float PitchedStartCache::heldPitch(float pitch) {
  constexpr float kStepsPerOctave = 1200.0f / kPitchStepCents;
  return std::exp2(std::round(std::log2(pitch) * kStepsPerOctave) / kStepsPerOctave);
}

std::shared_ptr<const RenderedSamples> PitchedStartCache::render(const std::shared_ptr<const AudioClip>& clip,
                                                                 int startFrame, float pitch, bool loop) {
  const float held = heldPitch(pitch);
  const auto same = [&](const Start& s) {
    return s.clip == clip && s.startFrame == startFrame && s.pitch == held && s.loop == loop;
  };
  if (const auto found = std::find_if(starts_.begin(), starts_.end(), same); found != starts_.end()) {
    std::rotate(starts_.begin(), found, found + 1);
    return starts_.front().samples;
  }
  auto samples = std::make_shared<RenderedSamples>();
  StereoResampler::render(*clip, startFrame, held, loop, *samples);
  Start start{clip, startFrame, held, loop, std::move(samples)};
  const std::size_t bytes = bytesOf(start);
  // A start too large to share the cache with others plays uncached.
  if (bytes > kMaxBytes / 2) return start.samples;
  while (!starts_.empty() && (starts_.size() >= kMaxStarts || bytes_ + bytes > kMaxBytes)) {
    bytes_ -= bytesOf(starts_.back());
    starts_.pop_back();
  }
  bytes_ += bytes;
  starts_.insert(starts_.begin(), std::move(start));
  return starts_.front().samples;
}

}  // namespace carom
