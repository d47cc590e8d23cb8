/*
 * Cross-fades looping tracks between two voices. play() aims the active voice at 0 and starts the
 * other aiming at 1; update() moves each fade towards its target, and applyFade() scales it by
 * volume_ and stops a voice that has faded out.
 */
#include "platform/audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace carom {

namespace {
constexpr float kSettled = 1e-4f;
}  // namespace

MusicPlayer::MusicPlayer(AudioDevice& device, AudioMixerGroup* group) : voices_{Voice(device), Voice(device)} {
  for (Voice& voice : voices_) {
    voice.source.setGroup(group);
    voice.source.setLoop(true);
    voice.source.setVolume(0.0f);
  }
}

const AudioClip* MusicPlayer::current() const {
  const Voice& voice = voices_[active_];
  // Judged by target, not fade: a track fading out is no longer current, though still audible.
  return voice.target > 0.0f ? voice.source.clip().get() : nullptr;
}

float MusicPlayer::trackVolume(const AudioClip& track) const {
  for (const Voice& voice : voices_) {
    if (voice.source.clip().get() == &track && voice.source.isPlaying()) return voice.source.volume();
  }
  return 0.0f;
}

void MusicPlayer::play(std::shared_ptr<const AudioClip> track, float crossFadeSeconds) {
  Voice& playing = voices_[active_];
  // Without this, asking for the running track again would restart it.
  if (track && playing.target > 0.0f && playing.source.clip() == track) return;
  fadeSpeed_ = crossFadeSeconds > 0.0f ? 1.0f / crossFadeSeconds : 0.0f;
  playing.target = 0.0f;
  if (track) {
    // With two voices, a third track during a cross-fade cuts off the one still fading out.
    active_ = 1 - active_;
    Voice& next = voices_[active_];
    next.source.setClip(std::move(track));
    next.fade = 0.0f;
    next.target = 1.0f;
    next.source.play();
  }
  // Without a cross-fade this completes the switch at once; otherwise the step is 0.
  update(0.0f);
}

void MusicPlayer::update(float unscaledSeconds) {
  // A 2-second cross-fade has speed 0.5, so a 0.1-second frame moves the fade by 0.05.
  const float step = fadeSpeed_ > 0.0f ? fadeSpeed_ * std::max(unscaledSeconds, 0.0f) : 1.0f;
  for (Voice& voice : voices_) {
    if (voice.fade < voice.target) voice.fade = std::min(voice.target, voice.fade + step);
    if (voice.fade > voice.target) voice.fade = std::max(voice.target, voice.fade - step);
    if (std::abs(voice.fade - voice.target) < kSettled) voice.fade = voice.target;  // frame times sum a hair short
    applyFade(voice);
  }
}

void MusicPlayer::applyFade(Voice& voice) {
  voice.source.setVolume(voice.fade * volume_);
  // The target matters too: a voice just started also has fade 0 and must keep running.
  if (voice.fade == 0.0f && voice.target == 0.0f && voice.source.isPlaying()) voice.source.stop();
}

void MusicPlayer::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  for (Voice& voice : voices_) applyFade(voice);
}

}  // namespace carom
