#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace carom {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> frames)
    : name_(std::move(name)), samples_(std::move(frames)) {
  if (samples_.size() % kChannels != 0) samples_.pop_back();
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& path) {
  // The device was opened without format changes, so the chunk is already 16-bit stereo.
  Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
  if (chunk == nullptr) {
    Log::warning("[AudioClip] Cannot load " + path.string() + ": " + Mix_GetError());
    return nullptr;
  }
  const auto* begin = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  std::vector<std::int16_t> samples(begin, begin + chunk->alen / sizeof(std::int16_t));
  Mix_FreeChunk(chunk);
  return std::make_shared<const AudioClip>(path.stem().string(), std::move(samples));
}

std::vector<std::int16_t> AudioClip::stereoFrom(std::span<const float> mono) {
  std::vector<std::int16_t> samples;
  samples.reserve(mono.size() * kChannels);
  for (float sample : mono) {
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    samples.push_back(value);
    samples.push_back(value);
  }
  return samples;
}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name, std::span<const float> mono) {
  return std::make_shared<const AudioClip>(std::move(name), stereoFrom(mono));
}

std::shared_ptr<const AudioClip> AudioClip::rendered(std::string name, std::function<std::vector<float>()> render) {
  auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<std::int16_t>{});
  clip->render_ = std::move(render);
  clip->pending_.store(true, std::memory_order_release);
  return clip;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  prepare();
  return samples_;
}

void AudioClip::prepare() const {
  if (!pending_.load(std::memory_order_acquire)) return;
  const std::lock_guard lock(renderMutex_);
  if (!render_) return;
  samples_ = stereoFrom(render_());
  render_ = nullptr;
  pending_.store(false, std::memory_order_release);
}

}  // namespace carom
