/*
 * Turns a request for a clip at some pitch and start frame into a window of resampled samples.
 * render rounds the pitch, builds a key from it and looks that up in index_, whose iterators point
 * into starts_; a miss resamples, makes room and stores the result at the front. The list, the
 * index and bytes_ describe the same entries and must change together.
 */
#include "platform/audio/PitchedStartCache.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace carom {

// With 10-cent steps there are 120 to the octave, so 1.5 gives log2 0.585, step 70, and is held as
// about 1.498. The pitch must be above 0 for the logarithm to be finite.
float PitchedStartCache::heldPitch(float pitch) {
  constexpr float kStepsPerOctave = 1200.0f / kPitchStepCents;
  return std::exp2(std::round(std::log2(pitch) * kStepsPerOctave) / kStepsPerOctave);
}

bool PitchedStartCache::playsAsItStands(const AudioClip& clip, int startFrame, float pitch) {
  return pitch == 1.0f && startFrame == 0 && clip.channels() == AudioClip::kChannels;
}

// Rounding can land on the turn's end, so the remainder brings it back to the start: 4 frames at
// pitch 4 make a turn of 1 frame, and frame 3 gives 0.75, rounded to 1, then 0.
std::size_t PitchedStartCache::loopOffset(const AudioClip& clip, int startFrame, float held, std::size_t turnSamples) {
  const std::size_t turnFrames = turnSamples / AudioClip::kChannels;
  if (turnFrames == 0) return 0;
  const int first = std::clamp(startFrame, 0, std::max(clip.frameCount() - 1, 0));
  const auto reached = static_cast<std::size_t>(std::llround(static_cast<double>(first) / held));
  return reached % turnFrames * AudioClip::kChannels;
}

std::size_t PitchedStartCache::KeyHash::operator()(const Key& key) const {
  std::size_t h = std::hash<const AudioClip*>{}(key.clip);
  for (const std::size_t part : {std::hash<int>{}(key.startFrame), std::hash<float>{}(key.pitch),
                                 static_cast<std::size_t>(key.loop)})
    h ^= part + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

PitchedStartCache::HeldStart PitchedStartCache::render(const std::shared_ptr<const AudioClip>& clip, int startFrame,
                                                       float pitch, bool loop) {
  const float held = heldPitch(pitch);
  const int heldFrame = loop ? 0 : startFrame;
  const Key key{clip.get(), heldFrame, held, loop};
  const auto played = [&](std::shared_ptr<const RenderedSamples> samples) {
    if (!loop) return HeldStart{samples, 0, samples->size()};
    const std::size_t turn = samples->size() / 2;
    return HeldStart{samples, loopOffset(*clip, startFrame, held, turn), turn};
  };
  if (const auto found = index_.find(key); found != index_.end()) {
    // Splicing relinks the node without invalidating iterators, so the index entry stays right.
    starts_.splice(starts_.begin(), starts_, found->second);
    return played(starts_.front().samples);
  }
  auto samples = std::make_shared<RenderedSamples>();
  StereoResampler::render(*clip, heldFrame, held, loop, *samples);
  const std::size_t turn = samples->size();
  // A start too large to share the cache with others plays uncached (a loop as its turn joined at the start).
  if ((loop ? 2 : 1) * turn * sizeof(std::int16_t) > kMaxBytes / 2) {
    if (loop) {
      const auto offset = static_cast<std::ptrdiff_t>(loopOffset(*clip, startFrame, held, turn));
      std::rotate(samples->begin(), samples->begin() + offset, samples->end());
    }
    return HeldStart{samples, 0, turn};
  }
  // The second copy lets a window from any offset run on without wrapping: with a turn of 6
  // samples, offset 4 reads samples 4 to 9 of 12.
  if (loop) {
    samples->resize(2 * turn);
    std::copy_n(samples->begin(), turn, samples->begin() + static_cast<std::ptrdiff_t>(turn));
  }
  Start start{key, clip, std::move(samples)};
  const std::size_t bytes = bytesOf(start);
  // The new start takes at most half of kMaxBytes, so evicting from the back must end with room
  // for it. The size and key are read from the node before it is popped.
  while (!starts_.empty() && (starts_.size() >= kMaxStarts || bytes_ + bytes > kMaxBytes)) {
    bytes_ -= bytesOf(starts_.back());
    index_.erase(starts_.back().key);
    starts_.pop_back();
  }
  bytes_ += bytes;
  starts_.push_front(std::move(start));
  index_.emplace(key, starts_.begin());
  return played(starts_.front().samples);
}

}  // namespace carom
