/*
 * Plays a clip along one of two paths. On a real device play() only notes the start, and
 * startPending() later turns the note into an SDL_mixer chunk on the source's channel; on a
 * virtual one mixInto() works the samples out from the clock. The chunk borrows its memory from
 * playingClip_ or rendered_, so the channel must be halted or the chunk freed before either is
 * replaced.
 */
#include "platform/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/PitchedStartCache.h"
#include "platform/audio/StereoResampler.h"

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
  // A start time belongs to the clip it was set for, so setTime() has to follow setClip().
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

// Clip seconds, not clock seconds: 3 seconds at pitch 2 make 6.
double AudioSource::playedSeconds() const { return (device_.now() - startedAt_) * pitch_; }

float AudioSource::time() const {
  if (!isPlaying() || !playingClip_) return startTime_;
  const float length = playingClip_->length();
  const float position = startTime_ + static_cast<float>(playedSeconds());
  // A looping 2-second clip at position 5 reads 1; without the loop it stays at 2.
  return loop_ && length > 0.0f ? std::fmod(position, length) : std::min(position, length);
}

void AudioSource::setGroup(AudioMixerGroup* group) {
  group_ = group;
  applyVolume();
}

float AudioSource::effectiveVolume() const { return volume_ * (group_ ? group_->effectiveVolume() : 1.0f); }

void AudioSource::applyVolume() {
  if (channel_ < 0 || device_.isVirtual()) return;
  Mix_Volume(channel_, static_cast<int>(std::lround(effectiveVolume() * MIX_MAX_VOLUME)));
  // Panning only turns down the far side: pan 0.5 gives left 128 and right 255, and the centre
  // leaves both at 255.
  const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan_)));
  const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan_)));
  Mix_SetPanning(channel_, left, right);
}

void AudioSource::releaseChunk() {
  if (chunk_ != nullptr) Mix_FreeChunk(chunk_);  // the samples stay: they are ours, not the chunk's
  chunk_ = nullptr;
}

void AudioSource::play() {
  // Halts the channel before playingClip_ is replaced below, which may free the samples the mixer
  // was reading.
  stop();
  if (!clip_ || clip_->frameCount() == 0) return;
  // Recorded before the channel check, so the list of played sounds is also kept when the device
  // is closed.
  device_.recordPlayed({clip_->name(), group_ ? group_->name() : std::string(), volume_, effectiveVolume(), pitch_,
                        pan_, loop_, startTime_});
  if (channel_ < 0) return;
  startedAt_ = device_.now();
  playingClip_ = clip_;
  if (device_.isVirtual()) {
    virtualPlaying_ = true;
    return;
  }
  // A start time at the very end would give a frame one past the last, hence the cap.
  const int startFrame = std::min(static_cast<int>(startTime_ * AudioClip::kSampleRate), clip_->frameCount() - 1);
  // Pitch and loop are copied, so changing them later in the frame does not alter this start. A
  // second play() in the same frame overwrites the note.
  pending_ = PendingStart{startFrame, pitch_, loop_};
}

void AudioSource::startPending() {
  if (!pending_) return;
  const PendingStart start = *pending_;
  pending_.reset();
  Uint8* bytes = nullptr;
  std::size_t length = 0;
  std::shared_ptr<const RenderedSamples> rendered;
  if (PitchedStartCache::playsAsItStands(*playingClip_, start.startFrame, start.pitch)) {
    // SDL_mixer only reads a quick-loaded buffer; the clip is kept alive while it plays.
    bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(playingClip_->samples().data()));
    length = playingClip_->samples().size() * sizeof(std::int16_t);
  } else {
    const PitchedStartCache::HeldStart held =
        device_.pitchedStarts().render(playingClip_, start.startFrame, start.pitch, start.loop);
    // Held in a local for now: the old chunk may still point into rendered_ and is freed first.
    rendered = held.samples;
    bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(held.data()));
    length = held.count * sizeof(std::int16_t);
  }
  releaseChunk();
  rendered_ = std::move(rendered);
  chunk_ = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(length));
  if (chunk_ == nullptr) return;
  // SDL_mixer drops a channel's panning when its sound ends or is halted, so it is set again
  // before each start.
  applyVolume();
  Mix_PlayChannel(channel_, chunk_, start.loop ? -1 : 0);
}

void AudioSource::stop() {
  virtualPlaying_ = false;
  // A play() followed by stop() in the same frame is never heard.
  pending_.reset();
  if (channel_ >= 0 && !device_.isVirtual()) Mix_HaltChannel(channel_);
}

bool AudioSource::isPlaying() const {
  if (device_.isVirtual()) {
    // Nothing reports the end of a sound on a virtual output, so it is worked out from the clock:
    // a 2-second clip at pitch 2 ends after 1 second.
    return virtualPlaying_ && playingClip_ && (loop_ || startTime_ + playedSeconds() < playingClip_->length());
  }
  // A noted start counts as playing although the mixer has not received it yet.
  return pending_.has_value() || (channel_ >= 0 && chunk_ != nullptr && Mix_Playing(channel_) != 0);
}

void AudioSource::mixInto(std::vector<float>& stereo, double now) const {
  if (!isPlaying()) return;
  const auto& samples = playingClip_->samples();
  const int from = playingClip_->channels();
  const std::int64_t frames = playingClip_->frameCount();
  const float gain = effectiveVolume() / 32768.0f;
  const float gains[AudioClip::kChannels] = {std::min(1.0f, 1.0f - pan_), std::min(1.0f, 1.0f + pan_)};
  // Clip seconds per output frame. At pitch 2 every other clip frame is skipped; there is no
  // interpolation.
  const double step = static_cast<double>(pitch_) / AudioClip::kSampleRate;
  double position = startTime_ + (now - startedAt_) * pitch_;
  for (std::size_t out = 0; out + 1 < stereo.size(); out += AudioClip::kChannels, position += step) {
    auto frame = static_cast<std::int64_t>(position * AudioClip::kSampleRate);
    // frames cannot be 0 here, as play() refuses empty clips.
    if (loop_) frame %= frames;
    // The rest of the buffer keeps what other sources added.
    if (frame >= frames) return;
    for (int c = 0; c < AudioClip::kChannels; ++c) {
      // c % from sends a mono clip's one sample to both sides, while a stereo clip keeps its own:
      // frame 10 reads samples 20 and 21.
      stereo[out + c] += samples[frame * from + c % from] * gain * gains[c];
    }
  }
}

}  // namespace carom
