#include "platform/audio/StereoResampler.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace carom {
namespace {

constexpr int kFractionBits = 32;

// Frame a's channels moved toward frame b's by the position's fraction of a frame.
template <int From>
inline void interpolate(const std::int16_t* a, const std::int16_t* b, std::int64_t position, std::int16_t* to) {
  const auto weight = static_cast<std::int64_t>((position & 0xffffffffLL) >> 16);  // 0..65535
  for (int c = 0; c < AudioClip::kChannels; ++c) {
    const std::int64_t from = a[c % From];
    to[c] = static_cast<std::int16_t>(from + (((b[c % From] - from) * weight) >> 16));
  }
}

// The position runs from the start point and wraps at the clip's end when looping. Every pitched
// start of a sound runs this over its whole clip, so the frames whose next frame lies inside the
// clip go through a loop with no wrap or end checks; the rest take the checked way.
template <int From>
void resample(const std::int16_t* source, std::int64_t frames, std::int64_t position, std::int64_t step,
              std::int64_t outFrames, bool loop, std::int16_t* to) {
  const std::int64_t end = frames << kFractionBits;
  const std::int64_t interior = (frames - 1) << kFractionBits;
  std::int64_t i = 0;
  while (i < outFrames) {
    if (loop && position >= end) position -= end;
    if (position < interior) {
      const std::int64_t run = std::min((interior - position + step - 1) / step, outFrames - i);
      for (std::int64_t k = 0; k < run; ++k, position += step, to += AudioClip::kChannels) {
        const std::int16_t* at = source + (position >> kFractionBits) * From;
        interpolate<From>(at, at + From, position, to);
      }
      i += run;
      continue;
    }
    const std::int64_t at = std::min(position >> kFractionBits, frames - 1);
    const std::int64_t next = at + 1 < frames ? at + 1 : (loop ? 0 : frames - 1);
    interpolate<From>(source + at * From, source + next * From, position, to);
    to += AudioClip::kChannels;
    ++i;
    position += step;
  }
}

}  // namespace

void StereoResampler::render(const AudioClip& clip, int startFrame, float pitch, bool loop, RenderedSamples& out) {
  const std::int16_t* source = clip.samples().data();
  // A mono clip gives its one sample to every channel.
  const int from = clip.channels();
  const std::int64_t frames = clip.frameCount();
  const std::int64_t first = std::clamp<std::int64_t>(startFrame, 0, std::max<std::int64_t>(frames - 1, 0));
  // Looping from a start point is the clip rotated to begin there; one loop of it then
  // repeats exactly what a loop of the whole clip would.
  const std::int64_t span = loop ? frames : frames - first;
  const auto outFrames = static_cast<std::int64_t>(std::ceil(static_cast<double>(span) / pitch));
  out.resize(static_cast<std::size_t>(std::max<std::int64_t>(outFrames, 0)) * AudioClip::kChannels);
  std::int16_t* to = out.data();
  const auto step = static_cast<std::int64_t>(static_cast<double>(pitch) * (1LL << kFractionBits));
  if (step == 1LL << kFractionBits) {
    // At the clip's own speed each frame is copied as it stands, in straight runs: the quick way
    // for music.
    const auto copy = [&](std::int64_t begin, std::int64_t end) {
      if (from == AudioClip::kChannels) {
        to = std::copy(source + begin * from, source + end * from, to);
        return;
      }
      for (std::int64_t frame = begin; frame < end; ++frame, to += AudioClip::kChannels) {
        std::fill_n(to, AudioClip::kChannels, source[frame]);
      }
    };
    copy(first, frames);
    if (loop) copy(0, first);
    return;
  }
  if (from == 1) {
    resample<1>(source, frames, first << kFractionBits, step, outFrames, loop, to);
  } else {
    resample<AudioClip::kChannels>(source, frames, first << kFractionBits, step, outFrames, loop, to);
  }
}

}  // namespace carom
