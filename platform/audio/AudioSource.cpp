#include "platform/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixerGroup.h"

namespace carom {

AudioSource::AudioSource(AudioDevice& device) : device_(device), channel_(device.acquireChannel()) {
  device_.attach(this);
}

AudioSource::~AudioSource() {
  device_.detach(this);
  device_.releaseChannel(channel_);  // halts the channel before the chunk goes
  releaseChunk();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  startTime_ = 0.0f;
}

float AudioSource::clipLength() const { return clip_ ? clip_->length() : 0.0f; }

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  applyVolume();
}

void AudioSource::setPitch(float pitch) { pitch_ = std::clamp(pitch, 0.05f, 8.0f); }

void AudioSource::setPan(float pan) {
  pan_ = std::clamp(pan, -1.0f, 1.0f);
  applyVolume();
}

void AudioSource::setTime(float seconds) { startTime_ = std::clamp(seconds, 0.0f, clipLength()); }

float AudioSource::time() const {
  if (!isPlaying() || !playingClip_) return startTime_;
  const float elapsed = static_cast<float>(SDL_GetTicks64() - startTicks_) / 1000.0f * pitch_;
  const float length = playingClip_->length();
  const float position = startTime_ + elapsed;
  return loop_ && length > 0.0f ? std::fmod(position, length) : std::min(position, length);
}

void AudioSource::setGroup(AudioMixerGroup* group) {
  group_ = group;
  applyVolume();
}

float AudioSource::effectiveVolume() const { return volume_ * (group_ ? group_->effectiveVolume() : 1.0f); }

void AudioSource::applyVolume() {
  if (channel_ < 0) return;
  Mix_Volume(channel_, static_cast<int>(std::lround(effectiveVolume() * MIX_MAX_VOLUME)));
  const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan_)));
  const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan_)));
  Mix_SetPanning(channel_, left, right);
}

void AudioSource::releaseChunk() {
  if (chunk_ != nullptr) Mix_FreeChunk(chunk_);  // the samples stay: they are ours, not the chunk's
  chunk_ = nullptr;
}

void AudioSource::prepareSamples(int startFrame) {
  const std::int16_t* source = clip_->samples().data();
  const std::int64_t frames = clip_->frameCount();
  // Looping from a start point is the clip rotated to begin there; one loop of it then
  // repeats exactly what a loop of the whole clip would.
  const std::int64_t span = loop_ ? frames : frames - startFrame;
  const auto outFrames = static_cast<std::int64_t>(std::ceil(static_cast<double>(span) / pitch_));
  rendered_.resize(static_cast<std::size_t>(outFrames) * AudioClip::kChannels);
  // Linear interpolation stepped in 32.32 fixed point: exact enough, and fast.
  constexpr int kFractionBits = 32;
  const auto step = static_cast<std::int64_t>(static_cast<double>(pitch_) * (1LL << kFractionBits));
  std::int64_t position = 0;
  std::int16_t* out = rendered_.data();
  for (std::int64_t i = 0; i < outFrames; ++i, position += step) {
    std::int64_t first = startFrame + (position >> kFractionBits);
    std::int64_t second = first + 1;
    if (loop_) {
      first %= frames;
      second %= frames;
    } else {
      first = std::min(first, frames - 1);
      second = std::min(second, frames - 1);
    }
    const auto weight = static_cast<std::int64_t>((position & 0xffffffffLL) >> 16);  // 0..65535
    for (int c = 0; c < AudioClip::kChannels; ++c) {
      const std::int64_t a = source[first * AudioClip::kChannels + c];
      const std::int64_t b = source[second * AudioClip::kChannels + c];
      *out++ = static_cast<std::int16_t>(a + (((b - a) * weight) >> 16));
    }
  }
}

void AudioSource::play() {
  stop();
  if (!clip_ || clip_->frameCount() == 0) return;
  device_.recordPlayed({clip_->name(), group_ ? group_->name() : std::string(), volume_, effectiveVolume(), pitch_,
                        pan_, loop_, startTime_});
  if (channel_ < 0) return;

  const int startFrame = std::min(static_cast<int>(startTime_ * AudioClip::kSampleRate), clip_->frameCount() - 1);
  Uint8* bytes = nullptr;
  std::size_t length = 0;
  if (pitch_ == 1.0f && startFrame == 0) {
    // SDL_mixer only reads a quick-loaded buffer; the clip is kept alive while it plays.
    bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip_->samples().data()));
    length = clip_->samples().size() * sizeof(std::int16_t);
  } else {
    prepareSamples(startFrame);
    bytes = reinterpret_cast<Uint8*>(rendered_.data());
    length = rendered_.size() * sizeof(std::int16_t);
  }
  releaseChunk();
  playingClip_ = clip_;
  chunk_ = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(length));
  if (chunk_ == nullptr) return;
  applyVolume();
  Mix_PlayChannel(channel_, chunk_, loop_ ? -1 : 0);
  startTicks_ = SDL_GetTicks64();
}

void AudioSource::stop() {
  if (channel_ >= 0) Mix_HaltChannel(channel_);
}

bool AudioSource::isPlaying() const { return channel_ >= 0 && chunk_ != nullptr && Mix_Playing(channel_) != 0; }

}  // namespace carom
