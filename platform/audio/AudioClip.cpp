/*
 * Turns decoded files and synthesised float samples into 16-bit clips. load() and fromSamples()
 * give finished samples to the constructor, which settles the frame count; rendered() instead
 * promises a frame count and keeps a callback. prepare(), which samples() also goes through, runs
 * that callback once under a mutex and then clears pending_, so later calls return without
 * locking.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace carom {

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(std::clamp(channels, 1, kChannels)), samples_(std::move(samples)) {
  // Drops a trailing partial frame: five samples in stereo become four, so two frames. channels_
  // is already clamped to at least 1, which keeps the division valid.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
  frameCount_ = static_cast<int>(samples_.size()) / channels_;
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& path) {
  // The device was opened without format changes, so the chunk is already 16-bit stereo.
  Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
  if (chunk == nullptr) {
    Log::warning("[AudioClip] Cannot load " + path.string() + ": " + Mix_GetError());
    return nullptr;
  }
  const auto* begin = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  // alen counts bytes, so 8 bytes give four samples. They are copied because the chunk is freed
  // next.
  std::vector<std::int16_t> samples(begin, begin + chunk->alen / sizeof(std::int16_t));
  Mix_FreeChunk(chunk);
  return std::make_shared<const AudioClip>(path.stem().string(), kChannels, std::move(samples));
}

std::vector<std::int16_t> AudioClip::sixteenBitFrom(std::span<const float> mono) {
  std::vector<std::int16_t> samples(mono.size());
  std::transform(mono.begin(), mono.end(), samples.begin(), [](float sample) {
    // Clamping comes before scaling so that no input leaves the 16-bit range: 0.5 becomes 16384,
    // and -3 becomes -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
  });
  return samples;
}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name, std::span<const float> mono) {
  return std::make_shared<const AudioClip>(std::move(name), 1, sixteenBitFrom(mono));
}

std::shared_ptr<const AudioClip> AudioClip::rendered(std::string name, int frameCount,
                                                     std::function<std::vector<float>()> render) {
  auto clip = std::make_shared<AudioClip>(std::move(name), 1, std::vector<std::int16_t>{});
  clip->frameCount_ = std::max(frameCount, 0);
  clip->render_ = std::move(render);
  clip->pending_.store(true, std::memory_order_release);
  return clip;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  prepare();
  return samples_;
}

void AudioClip::prepare() const {
  // Pairs with the release store below: a thread that sees false here also sees the finished
  // samples_.
  if (!pending_.load(std::memory_order_acquire)) return;
  const std::lock_guard lock(renderMutex_);
  // A thread that waited for the lock while another rendered finds the callback gone and must not
  // render again.
  if (!render_) return;
  samples_ = sixteenBitFrom(render_());
  // Readers index by the length promised at the start.
  samples_.resize(static_cast<std::size_t>(frameCount_));
  // Also lets go of whatever the callback captured.
  render_ = nullptr;
  pending_.store(false, std::memory_order_release);
}

}  // namespace carom
