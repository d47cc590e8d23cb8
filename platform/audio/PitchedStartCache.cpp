#include "platform/audio/PitchedStartCache.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace carom {

std::shared_ptr<const RenderedSamples> PitchedStartCache::render(const std::shared_ptr<const AudioClip>& clip,
                                                                 int startFrame, float pitch, bool loop) {
  const auto same = [&](const Start& s) {
    return s.clip == clip && s.startFrame == startFrame && s.pitch == pitch && s.loop == loop;
  };
  if (const auto held = std::find_if(starts_.begin(), starts_.end(), same); held != starts_.end()) {
    std::rotate(starts_.begin(), held, held + 1);
    return starts_.front().samples;
  }
  auto samples = std::make_shared<RenderedSamples>();
  StereoResampler::render(*clip, startFrame, pitch, loop, *samples);
  Start start{clip, startFrame, pitch, loop, std::move(samples)};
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
